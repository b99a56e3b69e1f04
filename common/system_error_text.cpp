/*
 * Maps an errno value to a Russian text for the common file and process failures. Several codes
 * share one text, such as EACCES and EPERM.
 */
#include "common/system_error_text.h"

#include <cerrno>
#include <cstring>

namespace zorvanta {

std::string SystemErrorText(int e) {
    switch (e) {
        case EACCES:
        case EPERM:
            return "нет прав доступа";
        case EROFS:
            return "файловая система только для чтения";
        case ENOSPC:
            return "нет места на диске";
        case EDQUOT:
            return "исчерпана дисковая квота";
        case ENOENT:
            return "нет такого файла или папки";
        case ENOTDIR:
            return "путь не является папкой";
        case EISDIR:
            return "на этом месте папка, а не файл";
        case ENOEXEC:
            return "файл не является программой";
        case EMFILE:
        case ENFILE:
            return "слишком много открытых файлов";
        // Any other code falls back to the C library's text, which depends on the current locale.
        default:
            return std::strerror(e);
    }
}

}  // namespace zorvanta
