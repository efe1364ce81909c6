#include "viewer/ReportFileReader.h"

#include <QFile>
#include <QFileInfo>
#include <string_view>

namespace zelkor {

ReportFile ReportFileReader::Read(const QString& path) {
    ReportFile result;
    const QFileInfo info(path);
    result.folder = info.absolutePath();
    if (path.isEmpty() || !info.exists()) {
        result.status = ReportFileStatus::Missing;
        return result;
    }
    // Checked before opening: opening a pipe would block the viewer.
    if (!info.isFile()) {
        result.status = ReportFileStatus::NotARegularFile;
        return result;
    }
    if (info.size() > kMaxBytes) {
        result.status = ReportFileStatus::TooLarge;
        return result;
    }
    QFile file(info.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly)) {
        result.status = ReportFileStatus::Unreadable;
        return result;
    }
    // One byte over the cap tells a file that grew since it was checked.
    const QByteArray bytes = file.read(kMaxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        result.status = ReportFileStatus::Unreadable;
        return result;
    }
    if (bytes.size() > kMaxBytes) {
        result.status = ReportFileStatus::TooLarge;
        return result;
    }
    ReportReading reading = ReadReportDocument(
        std::string_view(bytes.constData(), std::size_t(bytes.size())), ReportBudget());
    switch (reading.status) {
        case ReportReading::Status::Read:
            break;
        case ReportReading::Status::NotADocument:
            result.status = ReportFileStatus::NotADocument;
            return result;
        case ReportReading::Status::OverBudget:
            result.status = ReportFileStatus::OverBudget;
            result.limit = reading.limit;
            result.allowed = reading.allowed;
            return result;
    }
    result.pictures = PictureFolder(result.folder);
    result.pictures.Plan(reading.document);
    result.status = ReportFileStatus::Opened;
    result.document = std::move(reading.document);
    return result;
}

}  // namespace zelkor
