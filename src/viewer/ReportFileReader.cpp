/*
 * Turns a report path into a ReportFile by reading the file once as a regular file and turning any
 * system error into a status. It then parses the bytes within ReportBudget, and only for a
 * document that parsed does it plan the pictures from the report's own folder. Each failure
 * returns at once, with only the folder and the status set.
 */
#include "viewer/ReportFileReader.h"

#include <fcntl.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <string_view>

#include "core/RegularFile.h"

namespace zelkor {

ReportFile ReportFileReader::Read(const QString& path) {
    ReportFile result;
    // Set before any check, so every result carries the folder, the failed ones included.
    result.folder = QFileInfo(path).absolutePath();
    if (path.isEmpty()) {
        result.status = ReportFileStatus::Missing;
        return result;
    }
    // Opened once without waiting on a pipe, checked and read through that
    // handle: what is read is what was checked. A link counts as the file it
    // leads to, as the system follows it.
    const RegularFileContent content = ReadRegularFile(
        AT_FDCWD, QFile::encodeName(path).constData(), kMaxBytes, LinkAtName::Follow);
    // Each errno listed maps to its own status; any code not listed counts as Unreadable.
    switch (content.errorNumber) {
        case 0:
            break;
        case ENOENT:
        case ENOTDIR:
            result.status = ReportFileStatus::Missing;
            return result;
        case ENOTSUP:
            result.status = ReportFileStatus::NotARegularFile;
            return result;
        case EFBIG:
            result.status = ReportFileStatus::TooLarge;
            return result;
        default:
            result.status = ReportFileStatus::Unreadable;
            return result;
    }
    const std::string& bytes = content.bytes;
    ReportReading reading = ReadReportDocument(std::string_view(bytes), ReportBudget());
    switch (reading.status) {
        case ReportReading::Status::Read:
            break;
        case ReportReading::Status::NotADocument:
            result.status = ReportFileStatus::NotADocument;
            return result;
        // Only this failure carries which limit was passed and what that limit allows, both copied
        // from the reading.
        case ReportReading::Status::OverBudget:
            result.status = ReportFileStatus::OverBudget;
            result.limit = reading.limit;
            result.allowed = reading.allowed;
            return result;
    }
    // Planned before the document is moved into the result, because Plan reads `reading.document`.
    result.pictures = PictureFolder(result.folder);
    result.pictures.Plan(reading.document);
    result.status = ReportFileStatus::Opened;
    result.document = std::move(reading.document);
    return result;
}

}  // namespace zelkor
