#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

namespace {

QString readText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The pictures a Markdown document references, in order.
QStringList imageReferences(const QString& markdown) {
    QStringList names;
    static const QRegularExpression image(R"(!\[[^\]]*\]\(([^)\s]+)\))");
    for (auto it = image.globalMatch(markdown); it.hasNext();) names << it.next().captured(1);
    return names;
}

// Distinct colours of a picture, counted up to `enough`.
int distinctColours(const QImage& image, int enough) {
    QSet<QRgb> seen;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            seen.insert(line[x]);
            if (seen.size() >= enough) return enough;
        }
    }
    return int(seen.size());
}

// The images a PDF draws, as poppler's pdfimages lists them (soft masks apart).
int pdfImageCount(const QString& pdf) {
    QProcess p;
    p.start("pdfimages", {"-list", pdf});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return -1;
    int count = 0;
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n');
    for (const QString& line : lines) {
        const QStringList cols = line.simplified().split(' ');
        if (cols.size() > 3 && cols[2] == "image") ++count;
    }
    return count;
}

class Documents : public ::testing::TestWithParam<const char*> {
  protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test_documents";
        static char* argv[] = {name, nullptr};
        if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
    }
};

TEST_P(Documents, EveryPictureIsDrawnAndEmbedded) {
    const QString doc = GetParam();
    const QString markdown = readText(QString(ZORVANTA_SOURCE_DIR) + "/docs/" + doc + ".md");
    ASSERT_FALSE(markdown.isEmpty());
    const QStringList images = imageReferences(markdown);
    ASSERT_FALSE(images.isEmpty()) << qPrintable(doc) << " shows no picture";
    for (const QString& name : images) {
        const QImage image(QString(ZORVANTA_DOC_IMAGES) + "/" + name);
        ASSERT_FALSE(image.isNull()) << qPrintable(name) << " was not drawn";
        // A collapsed widget grabs as a sliver; the status bar is one line high.
        EXPECT_GE(image.width(), 100) << qPrintable(name);
        EXPECT_GE(image.height(), 16) << qPrintable(name);
        // A screen or a chart has text, lines and fills: a picture of one or
        // two colours is an empty widget or a chart that drew nothing.
        EXPECT_GE(distinctColours(image, 8), 8) << qPrintable(name) << " is blank";
    }

    const QString pdf = QString(ZORVANTA_PROGDIR) + "DOC/" + doc + ".pdf";
    ASSERT_TRUE(QFile::exists(pdf)) << qPrintable(pdf);
    if (QStandardPaths::findExecutable("pdfimages").isEmpty())
        GTEST_SKIP() << "pdfimages (Debian package poppler-utils) is not installed";
    EXPECT_EQ(pdfImageCount(pdf), images.size()) << qPrintable(pdf);
}

TEST_P(Documents, TheLastPageIsWorthItsPaper) {
    // A document that ends with a handful of lines on a page of their own
    // prints a sheet for nothing: the pictures should have given way.
    const QString pdf = QString(ZORVANTA_PROGDIR) + "DOC/" + GetParam() + ".pdf";
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext (Debian package poppler-utils) is not installed";
    QProcess info;
    info.start("pdfinfo", {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QRegularExpression pagesLine(R"(Pages:\s+(\d+))");
    const int pages =
        pagesLine.match(QString::fromUtf8(info.readAllStandardOutput())).captured(1).toInt();
    ASSERT_GT(pages, 0);
    if (pages == 1) return;
    QProcess text;
    text.start("pdftotext", {"-f", QString::number(pages), "-l", QString::number(pages), pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    int lines = 0;
    for (const QString& line : QString::fromUtf8(text.readAllStandardOutput()).split('\n'))
        lines += !line.trimmed().isEmpty();
    // A full page holds about fifty lines; the page number is one of them.
    EXPECT_GT(lines, 12) << qPrintable(pdf) << ": the last page holds " << lines << " lines";
}

INSTANTIATE_TEST_SUITE_P(Both, Documents, ::testing::Values("Zorvanta", "Sun"));

// The folder holds what the build drew and nothing stale: every picture is
// referenced by one of the documents, so a renamed screen is not forgotten.
TEST(DocumentPictures, EachIsUsed) {
    QStringList used;
    for (const char* doc : {"Zorvanta", "Sun"})
        used << imageReferences(readText(QString(ZORVANTA_SOURCE_DIR) + "/docs/" + doc + ".md"));
    const QStringList drawn =
        QDir(ZORVANTA_DOC_IMAGES).entryList({"*.png"}, QDir::Files, QDir::Name);
    for (const QString& name : drawn) EXPECT_TRUE(used.contains(name)) << qPrintable(name);
}

}  // namespace
