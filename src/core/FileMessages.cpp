/*
 * Builds the message shown when a file cannot be saved or has an invalid format, in Spanish or
 * English. It is a heading, then the file's path, then for a save failure also the error number
 * and description, each on its own line.
 */
#include "core/FileMessages.h"

#include "core/VleFile.h"

namespace zelkor {

namespace {

// The path is taken as UTF-8, so non-ASCII names keep their characters in the message.
std::string PathText(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

}  // namespace

std::string FileErrorMessage(const FileError& error, Language language) {
    const bool spanish = language == Language::Spanish;
    const bool project = error.file == FileKind::Project;
    // Project-file messages break lines with kFileLineEnd, others with a bare "\n".
    const std::string_view lineEnd = project ? kFileLineEnd : std::string_view("\n");
    std::string message;
    switch (error.problem) {
        case FileProblem::Save:
            // In English both file kinds share one heading; in Spanish a project file and a table
            // get different ones.
            if (!spanish)
                message = "ERROR: Unable to save the file:";
            else if (project)
                message = "ERROR: No se pudo guardar el archivo:";
            else
                message = "ERROR: No se pudo guardar la tabla:";
            break;
        case FileProblem::InvalidFormat:
            message = spanish ? "ERROR: Formato no válido:" : "ERROR: Invalid format:";
            break;
    }
    message += lineEnd;
    message += PathText(error.path);
    if (error.problem == FileProblem::Save) {
        message += lineEnd;
        message += FileErrorReason(error.number, error.description);
    }
    return message;
}

std::string FileErrorReason(int number, std::string_view description) {
    return "Error : " + std::to_string(number) + " - " + std::string(description);
}

}  // namespace zelkor
