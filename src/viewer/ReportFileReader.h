// Reads a worked-solution document from disk: checks what the path names
// before it reads anything, then reads the document's blocks and mark-up.
#pragma once

#include <QString>

#include "core/ReportMarkup.h"

namespace zelkor {

enum class ReportFileStatus {
    Opened,
    Missing,          // nothing at the path
    NotARegularFile,  // a folder, device, pipe or socket
    TooLarge,         // more than ReportFileReader::kMaxBytes
    Unreadable,       // cannot be opened or read
    NotADocument,     // bytes without the document's blocks
};

struct ReportFile {
    ReportFileStatus status = ReportFileStatus::Missing;
    ReportDocument document;  // when Opened
    QString folder;           // absolute folder of the document, where its pictures lie
};

class ReportFileReader {
  public:
    // A report is a few kilobytes; anything near this is not one. The cap
    // keeps a wrong path from filling the memory and keeps the layout of
    // the worst damaged document within seconds.
    static constexpr qint64 kMaxBytes = 1024 * 1024;

    static ReportFile Read(const QString& path);
};

}  // namespace zelkor
