// The messages that tell the user a file operation failed: which message a
// project or a table file shows for a failed save or an unreadable file, and
// the line that says why a write failed, which every file message shares.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/Language.h"

namespace zelkor {

// The two files of the program: a project (`.mct`) and a VLE table (`.vle`).
enum class FileKind {
    Project,
    Table,
};

// What went wrong with a file.
enum class FileProblem {
    Save,           // the new file could not be created, written or closed
    InvalidFormat,  // the opened file holds no "[[" ... "]]" block, or cannot be read
};

// A failed file operation, with what its message box shows.
struct FileError {
    FileKind file = FileKind::Table;
    FileProblem problem = FileProblem::Save;
    std::filesystem::path path;  // the file the user chose
    int number = 0;              // the platform's error code; 0 for InvalidFormat
    std::string description;     // the platform's error text (UTF-8); empty for InvalidFormat
};

// Message box text of a file error in `language` (Spanish, else English):
// the message, the path and, for a save, "Error : " number " - "
// description, one per line. A project's lines end with CR LF, as the
// project file's do; a table's messages part them with "\n".
std::string FileErrorMessage(const FileError& error, Language language);

// The line of a failed save's message that says why: "Error : " number
// " - " description (UTF-8), as every message of a failed write shows it.
std::string FileErrorReason(int number, std::string_view description);

}  // namespace zelkor
