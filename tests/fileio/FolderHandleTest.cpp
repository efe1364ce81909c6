// The handle of a folder the program keeps its own files in: what opens as
// a folder, and files made, read, listed and removed relative to the handle
// even after the folder's name was swapped for a link.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <ostream>

#include "fileio/FolderHandle.h"
#include "support/FileBytes.h"

namespace zelkor {
namespace {

using testing::Contents;
using testing::Put;

void MakePipe(const QString& path) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << path.toStdString();
}

// Lists every entry, hidden and system ones too so pipes and dangling links show up, without the
// dot entries and sorted by name, so tests can compare a folder's exact contents, leftovers
// included.
QStringList Everything(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// What may stand at the folder's name.
enum class Standing { Folder, Nothing, LinkToFolder, DanglingLink, File, Pipe };

// One row of the opening table: what is placed at the path before the handle is taken, and the
// state expected from the constructor and from Make on that same setup.
struct OpenCase {
    const char* name;
    Standing standing;
    FolderState opened;  // by the constructor
    FolderState made;    // by Make
};

// Google Test calls this to show a failing parameter by its case name rather than as raw bytes.
void PrintTo(const OpenCase& c, std::ostream* out) { *out << c.name; }

class FolderHandleOpening : public ::testing::TestWithParam<OpenCase> {};

TEST_P(FolderHandleOpening, HoldsOnlyARealFolderAndMakesOnlyWhereNothingStands) {
    const OpenCase& c = GetParam();
    // Each case runs twice, once per way of getting a handle, with a fresh root each pass so the
    // first pass leaves nothing behind for the second.
    for (const bool making : {false, true}) {
        SCOPED_TRACE(making ? "Make" : "open");
        QTemporaryDir root;
        const QString path = root.filePath("temp");
        const QString target = root.filePath("target");
        switch (c.standing) {
            case Standing::Folder:
                ASSERT_TRUE(QDir().mkdir(path));
                break;
            case Standing::Nothing:
                break;
            case Standing::LinkToFolder:
                ASSERT_TRUE(QDir().mkdir(target));
                ASSERT_TRUE(QFile::link(target, path));
                break;
            case Standing::DanglingLink:
                ASSERT_TRUE(QFile::link(target, path));
                break;
            case Standing::File:
                Put(path, "a file");
                break;
            case Standing::Pipe:
                MakePipe(path);
                break;
        }

        // Make and the constructor are tried on identical setups, so any difference in State
        // between the two passes comes from Make alone.
        const FolderHandle folder = making ? FolderHandle::Make(path) : FolderHandle(path);

        EXPECT_EQ(folder.State(), making ? c.made : c.opened);
        // What it holds is the very folder now at the path, where it holds one.
        EXPECT_EQ(folder.StillAtItsPath(), folder.State() == FolderState::Open);
        EXPECT_EQ(folder.Path(), path);
        // Nothing is made through a link, nor in the folder it points to.
        EXPECT_EQ(QFileInfo::exists(target), c.standing == Standing::LinkToFolder);
        if (c.standing == Standing::LinkToFolder) {
            EXPECT_TRUE(Everything(target).isEmpty());
        }
        // Both outcomes follow IsOpen: a write reports a failure exactly when no folder is held,
        // and the file is then visible exactly when one is.
        EXPECT_EQ(folder.WriteNewFile("a.jpg", "x").has_value(), !folder.IsOpen());
        EXPECT_EQ(folder.Contains("a.jpg"), folder.IsOpen());
    }
}

// The last argument names each instance after its case, so a failure reads as, for example, the
// test name ending in "/Pipe".
INSTANTIATE_TEST_SUITE_P(
    Standings, FolderHandleOpening,
    ::testing::Values(
        OpenCase{"RealFolder", Standing::Folder, FolderState::Open, FolderState::Open},
        OpenCase{"Nothing", Standing::Nothing, FolderState::Missing, FolderState::Open},
        OpenCase{"LinkToAFolder", Standing::LinkToFolder, FolderState::Link, FolderState::Link},
        OpenCase{"DanglingLink", Standing::DanglingLink, FolderState::Link, FolderState::Link},
        OpenCase{"PlainFile", Standing::File, FolderState::NotAFolder, FolderState::NotAFolder},
        OpenCase{"Pipe", Standing::Pipe, FolderState::NotAFolder, FolderState::NotAFolder}),
    [](const auto& info) { return std::string(info.param.name); });

// The handle keeps writing into the folder it opened when the name is
// swapped for a link to another folder, and knows the name left it.
TEST(FolderHandle, KeepsItsFolderWhenTheNameIsSwappedForALink) {
    QTemporaryDir root;
    const QString path = root.filePath("temp");
    const QString moved = root.filePath("moved");
    const QString other = root.filePath("other");
    ASSERT_TRUE(QDir().mkdir(other));
    // The user's file has the same name the program writes below, so a write that followed the
    // link would overwrite it.
    Put(other + "/a.jpg", "the user's");
    const FolderHandle folder = FolderHandle::Make(path);
    ASSERT_TRUE(folder.IsOpen());
    EXPECT_TRUE(folder.StillAtItsPath());
    Put(path + "/old.jpg", "old");

    // After the rename and the link, the original folder lives on as "moved" while "temp" now
    // leads to "other".
    ASSERT_TRUE(QDir().rename(path, moved));
    ASSERT_TRUE(QFile::link(other, path));

    EXPECT_FALSE(folder.StillAtItsPath());
    // The write lands in "moved", the folder the handle opened, and leaves the user's file in
    // "other" alone.
    EXPECT_EQ(folder.WriteNewFile("a.jpg", "the program's"), std::nullopt);
    // Removal also acts on the held folder, so "old.jpg" goes from "moved" and the next checks see
    // only the new file.
    EXPECT_TRUE(folder.Remove("old.jpg"));
    EXPECT_FALSE(folder.Contains("old.jpg"));
    EXPECT_EQ(Everything(moved), QStringList{"a.jpg"});
    EXPECT_EQ(Contents(moved + "/a.jpg"), "the program's");
    EXPECT_EQ(Everything(other), QStringList{"a.jpg"});
    EXPECT_EQ(Contents(other + "/a.jpg"), "the user's");
    EXPECT_EQ(folder.FilesAndLinks(), QStringList{"a.jpg"});
    EXPECT_EQ(folder.ReadFile("a.jpg", 100).bytes, "the program's");

    // Another real folder put at the name is not this one either.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkdir(path));
    EXPECT_FALSE(folder.StillAtItsPath());
}

// A file the program makes for itself replaces whatever was planted at its
// name and never writes through a link.
TEST(FolderHandle, NewFileReplacesWhatStandsAtItsName) {
    QTemporaryDir root;
    const FolderHandle folder(root.path());
    ASSERT_TRUE(folder.IsOpen());
    const QString outside = root.filePath("outside.txt");
    Put(outside, "the user's");
    ASSERT_TRUE(QFile::link(outside, root.filePath("to-outside.bmp")));
    ASSERT_TRUE(QFile::link(root.filePath("nowhere.txt"), root.filePath("dangling.bmp")));
    Put(root.filePath("stale.bmp"), "an earlier run's");
    MakePipe(root.filePath("pipe.bmp"));
    // A link to a file, a dangling link, a stale file and a pipe are each replaced by a regular
    // file holding the new bytes, not a link.
    for (const char* name : {"to-outside.bmp", "dangling.bmp", "stale.bmp", "pipe.bmp"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(folder.WriteNewFile(name, "new"), std::nullopt);
        EXPECT_FALSE(QFileInfo(root.filePath(name)).isSymLink());
        EXPECT_EQ(Contents(root.filePath(name)), "new");
    }
    // Neither link's target was written to or created, so the writes replaced the links instead of
    // following them.
    EXPECT_EQ(Contents(outside), "the user's");
    EXPECT_FALSE(QFileInfo::exists(root.filePath("nowhere.txt")));

    // A folder at the name stays and fails the write.
    ASSERT_TRUE(QDir(root.path()).mkdir("taken.bmp"));
    // A folder at the name is not replaced; the failure carries the errno and its text.
    const auto failure = folder.WriteNewFile("taken.bmp", "new");
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->number, EISDIR);
    EXPECT_EQ(failure->description, "Is a directory");
    // The listing shows every earlier name still present and nothing extra, so the failed write
    // left no stray file behind.
    EXPECT_EQ(Everything(root.path()), QStringList({"dangling.bmp", "outside.txt", "pipe.bmp",
                                                    "stale.bmp", "taken.bmp", "to-outside.bmp"}));
}

TEST(FolderHandle, ReadsOnlyARegularFileWithinItsSizeAndNeverThroughALink) {
    QTemporaryDir root;
    const FolderHandle folder(root.path());
    ASSERT_TRUE(folder.IsOpen());
    Put(root.filePath("picture.bmp"), "BM and pixels");
    Put(root.filePath("outside.bmp"), "the user's");
    ASSERT_TRUE(QFile::link(root.filePath("outside.bmp"), root.filePath("link.bmp")));
    MakePipe(root.filePath("pipe.bmp"));
    ASSERT_TRUE(QDir(root.path()).mkdir("folder.bmp"));
    struct Row {
        const char* name;
        qint64 maximumBytes;
        QByteArray bytes;
        int errorNumber;
    };
    // "BM and pixels" is 13 bytes, so a limit of 13 reads it whole while 12 fails with EFBIG and
    // returns no bytes. A link fails with ELOOP, a pipe or folder with ENOTSUP, and an absent name
    // with ENOENT.
    const Row rows[] = {
        {"picture.bmp", 100, "BM and pixels", 0}, {"picture.bmp", 13, "BM and pixels", 0},
        {"picture.bmp", 12, {}, EFBIG},           {"link.bmp", 100, {}, ELOOP},
        {"pipe.bmp", 100, {}, ENOTSUP},           {"folder.bmp", 100, {}, ENOTSUP},
        {"missing.bmp", 100, {}, ENOENT},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " up to " + std::to_string(row.maximumBytes));
        const FileContent content = folder.ReadFile(row.name, row.maximumBytes);
        EXPECT_EQ(content.errorNumber, row.errorNumber);
        EXPECT_EQ(content.bytes, row.bytes);
    }
}

// Listing and removing: regular files and links, the links as links.
TEST(FolderHandle, ListsFilesAndLinksAndRemovesLinksNotTheirTargets) {
    QTemporaryDir root;
    const QString path = root.filePath("temp");
    const QString other = root.filePath("other");
    // mkpath makes "temp" and, inside it, a folder named "folder.jpg" in one step.
    ASSERT_TRUE(QDir().mkpath(path + "/folder.jpg"));
    ASSERT_TRUE(QDir().mkdir(other));
    Put(other + "/holiday.jpg", "the user's");
    Put(path + "/picture.jpg", "the program's");
    ASSERT_TRUE(QFile::link(other + "/holiday.jpg", path + "/to-file.jpg"));
    ASSERT_TRUE(QFile::link(other, path + "/to-folder.jpg"));
    MakePipe(path + "/pipe.jpg");
    const FolderHandle folder(path);
    ASSERT_TRUE(folder.IsOpen());

    // The listing comes in no set order, so it is sorted before comparing; the folder and the pipe
    // are left out, and both links are listed as names of their own.
    QStringList listed = folder.FilesAndLinks();
    listed.sort();
    EXPECT_EQ(listed, QStringList({"picture.jpg", "to-file.jpg", "to-folder.jpg"}));
    for (const QString& name : listed) EXPECT_TRUE(folder.Remove(name)) << name.toStdString();
    // A folder is not removed, while an absent name counts as already removed.
    EXPECT_FALSE(folder.Remove("folder.jpg"));
    EXPECT_TRUE(folder.Remove("missing.jpg"));

    // Only the folder and the pipe remain, and the file the link pointed to keeps its contents, so
    // removing a link never touched its target.
    EXPECT_EQ(Everything(path), QStringList({"folder.jpg", "pipe.jpg"}));
    EXPECT_EQ(Contents(other + "/holiday.jpg"), "the user's");
}

}  // namespace
}  // namespace zelkor
