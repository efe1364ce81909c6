// A path the file dialogs chose, for the core's file readers.
#pragma once

#include <QString>
#include <filesystem>

namespace zelkor {

inline std::filesystem::path ToFileSystemPath(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

}  // namespace zelkor
