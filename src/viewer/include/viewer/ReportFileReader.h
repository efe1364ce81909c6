// Reads a worked-solution document from disk: opens it once, checks the
// open handle before it reads anything, then reads the document's blocks and mark-up
// against the viewer's budget and plans its pictures, before anything is
// laid out or decoded.
#pragma once

#include <QString>

#include "core/ReportMarkup.h"
#include "viewer/PictureFolder.h"

namespace zelkor {

enum class ReportFileStatus {
    Opened,
    Missing,          // nothing at the path
    NotARegularFile,  // a folder, device, pipe or socket
    TooLarge,         // more than ReportFileReader::kMaxBytes
    Unreadable,       // cannot be opened or read
    NotADocument,     // bytes without the document's blocks
    OverBudget,       // past a limit of the ReportBudget
};

struct ReportFile {
    ReportFileStatus status = ReportFileStatus::Missing;
    ReportDocument document;            // when Opened
    QString folder;                     // absolute folder of the document, where its pictures lie
    PictureFolder pictures{QString()};  // when Opened: that folder, the pictures planned
    BudgetLimit limit = BudgetLimit::Lines;  // when OverBudget: the limit passed
    int allowed = 0;                         // when OverBudget: that limit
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
