// The viewer's own files, tried with the real things: the document read
// while a thread swaps a pipe, links and a file past the cap in at its name,
// and Export to PDF under a file-size limit in a process that starts as the
// viewer does.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <optional>

#include "fileio/AtomicFile.h"
#include "support/ChildProcess.h"
#include "support/FakeViewerDialogs.h"
#include "support/FileBytes.h"
#include "support/FullDisk.h"
#include "support/SwappedName.h"
#include "viewer/ReportFileReader.h"
#include "viewer/ReportWindow.h"

namespace zelkor {
namespace {

const QString kEnglishReport = QStringLiteral(ZELKOR_TEST_DATA_DIR "/report_english.lmq");

// No read of the document ever waits on a pipe put at its name, and none
// takes more than the cap: each is a document refused as one, or something
// refused as no regular file or as too large.
TEST(ReportFileReader, NeverWaitsOrPassesTheCapWhileTheNameIsSwapped) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    testing::SwappedName name(QFile::encodeName(folder.path()).toStdString(), "not a report",
                              std::size_t(ReportFileReader::kMaxBytes) + 1);
    ASSERT_TRUE(name.Made());
    const QString path = QFile::decodeName(QByteArray::fromStdString(name.Path()));

    int documents = 0;
    int refused = 0;
    int strange = 0;
    const bool neverWaited = name.ReadsNeverWait(
        2000,
        [&] {
            switch (ReportFileReader::Read(path).status) {
                case ReportFileStatus::NotADocument:
                    ++documents;
                    break;
                case ReportFileStatus::NotARegularFile:
                case ReportFileStatus::TooLarge:
                    ++refused;
                    break;
                default:
                    ++strange;
                    break;
            }
        },
        [&] { return documents > 0 && refused > 0; });
    EXPECT_TRUE(neverWaited) << "a read waited on the pipe";
    EXPECT_EQ(strange, 0);
    EXPECT_GT(documents, 0);
    EXPECT_GT(refused, 0);
}

// In a process that keeps SIGXFSZ as a process starts with it and then does
// what the viewer's main does, an export past the file-size limit fails with
// its reason, the old PDF whole and nothing left beside it.
TEST(ReportWindowExport, PastAFileSizeLimitFailsWithItsReason) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("old.pdf"));
    testing::Put(path, "old bytes");
    testing::FakeViewerDialogs dialogs;
    ReportWindow window(dialogs);
    ASSERT_TRUE(window.OpenDocument(kEnglishReport));

    const QByteArray answer = testing::AnswerOfAChild([&]() -> QByteArray {
        testing::RestoreFileSizeSignal();
        IgnoreFileSizeLimitSignal();
        testing::FileSizeLimit limited(512);
        if (!limited.Active()) return "no limit";
        const std::optional<FileWriteFailure> failure = window.ExportPdf(path);
        if (!failure) return "written";
        return QByteArray::number(failure->number) + ' ' + failure->description.toUtf8();
    });

    EXPECT_EQ(answer.toStdString(), std::to_string(EFBIG) + " File too large");
    EXPECT_EQ(testing::Contents(path), "old bytes");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.pdf"});
}

}  // namespace
}  // namespace zelkor
