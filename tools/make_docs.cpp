// Renders a Markdown document into a PDF with Qt's own text layout:
//   make_docs SOURCE.md TARGET.pdf [IMAGES]
// Pictures referenced as ![caption](name.png) are read from the folder
// IMAGES and scaled down to the width of the page's text; a picture that is
// missing fails the build rather than leaving an empty frame in the manual.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Loads every picture of the document into its resources and limits its
// size to `maxWidth` by `maxHeight` (document units: the layout's pixels at
// 96 dpi), keeping its proportions.
bool embedImages(QTextDocument& doc, const QString& folder, double maxWidth, double maxHeight) {
    bool ok = true;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat()) continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QString name = format.name();
            QImage image(folder + "/" + QUrl(name).path());
            if (image.isNull()) {
                std::fprintf(stderr, "make_docs: no picture %s in %s\n", qPrintable(name),
                             qPrintable(folder));
                ok = false;
                continue;
            }
            doc.addResource(QTextDocument::ImageResource, QUrl(name), image);
            const double scale =
                std::min({1.0, maxWidth / image.width(), maxHeight / image.height()});
            format.setWidth(image.width() * scale);
            format.setHeight(image.height() * scale);
            QTextCursor cursor(&doc);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: make_docs SOURCE.md TARGET.pdf [IMAGES]\n");
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "make_docs: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString markdown = QString::fromUtf8(source.readAll());
    QTextDocument doc;
    doc.setDefaultFont(QFont("DejaVu Sans", 10));
    doc.setMarkdown(markdown);

    QPdfWriter pdf(QString::fromLocal8Bit(argv[2]));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    // print() adds a margin of 2 cm of its own inside the writer's margins.
    const double writerMarginMm = 10, printMarginMm = 20;
    pdf.setPageMargins(QMarginsF(writerMarginMm, writerMarginMm, writerMarginMm, writerMarginMm),
                       QPageLayout::Millimeter);
    pdf.setTitle(doc.toPlainText().section('\n', 0, 0));
    pdf.setCreator("Zorvanta");
    // The text's width in the layout's units: print() lays the document out
    // at the screen's logical resolution.
    const double layoutDpi = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
    const double textWidth = (QPageSize(QPageSize::A4).size(QPageSize::Millimeter).width() -
                              2 * (writerMarginMm + printMarginMm)) /
                             25.4 * layoutDpi;
    const QString images = argc == 4 ? QString::fromLocal8Bit(argv[3]) : QString();
    const double textHeight = (QPageSize(QPageSize::A4).size(QPageSize::Millimeter).height() -
                               2 * (writerMarginMm + printMarginMm)) /
                              25.4 * layoutDpi;
    // A tall panel takes at most about half a page, so its text stays near it.
    // When that leaves a last page with a few lines only, the pictures give
    // way a little (down to 60 % of their size) so the document ends on a
    // page that is worth its paper.
    double size = 1.0;
    for (;;) {
        QTextDocument trial;
        trial.setDefaultFont(doc.defaultFont());
        trial.setMarkdown(markdown);
        if (!embedImages(trial, images, size * textWidth, size * 0.75 * textWidth)) return 1;
        trial.setPageSize(QSizeF(textWidth, textHeight));
        const double pages = trial.size().height() / textHeight;
        const double lastPage = pages - std::floor(pages);
        if (lastPage == 0 || lastPage > 0.25 || pages < 1 || size <= 0.6) break;
        size -= 0.05;
    }
    if (!embedImages(doc, images, size * textWidth, size * 0.75 * textWidth)) return 1;
    doc.print(&pdf);
    return 0;
}
