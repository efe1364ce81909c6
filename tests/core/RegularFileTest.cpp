// The reader of outside files: opened once without blocking, checked through
// the open handle, read from it; also while a thread swaps the name.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "core/RegularFile.h"
#include "core/VleFile.h"
#include "support/SwappedName.h"

namespace zelkor {
namespace {

namespace fs = std::filesystem;

// A fresh folder of the test's own, named `name` and a random part, removed
// with it.
class Folder {
  public:
    explicit Folder(const char* name) {
        std::string pattern = (fs::temp_directory_path() / name).string() + ".XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
        descriptor_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    ~Folder() {
        ::close(descriptor_);
        fs::remove_all(path_);
    }
    const fs::path& Path() const { return path_; }
    int Descriptor() const { return descriptor_; }

  private:
    fs::path path_;
    int descriptor_ = -1;
};

struct ReadCase {
    const char* name;
    const char* file;  // in the folder
    std::uint64_t maximumBytes;
    LinkAtName link;
    int errorNumber;
    const char* bytes;    // when read
    bool identityOfReal;  // the identity is that of "real.mct"
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class RegularFileReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(RegularFileReading, TakesOnlyARegularFileWithinTheCap) {
    const ReadCase& c = GetParam();
    Folder folder("zelkor_regular_file_reading");
    std::ofstream(folder.Path() / "real.mct", std::ios::binary) << "<A=x>\r\n";
    fs::create_symlink("real.mct", folder.Path() / "link.mct");
    fs::create_symlink("/dev/zero", folder.Path() / "zero.mct");
    fs::create_directory(folder.Path() / "folder.mct");
    ASSERT_EQ(::mkfifo((folder.Path() / "pipe.mct").c_str(), 0600), 0);

    const RegularFileContent content =
        ReadRegularFile(folder.Descriptor(), c.file, c.maximumBytes, c.link);

    EXPECT_EQ(content.errorNumber, c.errorNumber);
    EXPECT_EQ(content.bytes, c.bytes);
    struct stat real {};
    ASSERT_EQ(::stat((folder.Path() / "real.mct").c_str(), &real), 0);
    const bool identityOfReal = content.identity.device == real.st_dev &&
                                content.identity.inode == real.st_ino &&
                                content.identity.size == std::uint64_t(real.st_size);
    EXPECT_EQ(identityOfReal, c.identityOfReal);
}

constexpr auto kFollow = LinkAtName::Follow;
constexpr auto kRefuse = LinkAtName::Refuse;

INSTANTIATE_TEST_SUITE_P(
    Files, RegularFileReading,
    ::testing::Values(ReadCase{"RegularFile", "real.mct", 100, kRefuse, 0, "<A=x>\r\n", true},
                      ReadCase{"ExactlyTheCap", "real.mct", 7, kRefuse, 0, "<A=x>\r\n", true},
                      // The size comes from the handle, so the caller learns what it refused.
                      ReadCase{"PastTheCap", "real.mct", 6, kRefuse, EFBIG, "", true},
                      ReadCase{"LinkFollowed", "link.mct", 100, kFollow, 0, "<A=x>\r\n", true},
                      ReadCase{"LinkRefused", "link.mct", 100, kRefuse, ELOOP, "", false},
                      ReadCase{"LinkToADevice", "zero.mct", 100, kFollow, ENOTSUP, "", false},
                      ReadCase{"Pipe", "pipe.mct", 100, kFollow, ENOTSUP, "", false},
                      ReadCase{"Folder", "folder.mct", 100, kFollow, ENOTSUP, "", false},
                      ReadCase{"Missing", "missing.mct", 100, kFollow, ENOENT, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// What is read is what was opened, no more than its size then, however the
// file changes after the check.
TEST(RegularFile, ReadsTheOpenedFileAsLargeAsItWasWhenChecked) {
    Folder folder("zelkor_regular_file_growing");
    const fs::path path = folder.Path() / "a.mct";
    std::ofstream(path, std::ios::binary) << "small";
    OpenedRegularFile file(AT_FDCWD, path.c_str(), 10, LinkAtName::Follow);
    ASSERT_TRUE(file.IsOpen());

    std::ofstream(path, std::ios::binary | std::ios::app) << std::string(1000, 'g');
    EXPECT_EQ(file.ReadAll(), "small");
    // Another file put at the name is not read either.
    fs::remove(path);
    std::ofstream(path, std::ios::binary) << "other";
    EXPECT_EQ(file.ReadAll(), "small");
    EXPECT_EQ(file.ErrorNumber(), 0);
}

// A thread swaps a pipe, a link, a device and a file past the cap in at the
// name while it is read: no read ever waits, and what is read is only ever
// a regular file within the cap, reached through a link only where links
// are followed.
TEST(RegularFile, NoReadWaitsOrPassesTheCapWhileTheNameIsSwapped) {
    constexpr std::uint64_t kCap = 1024;
    Folder folder("zelkor_regular_file_swapped");
    testing::SwappedName name(folder.Path().string(), "the document", 4 * kCap);
    ASSERT_TRUE(name.Made());

    for (const LinkAtName link : {LinkAtName::Follow, LinkAtName::Refuse}) {
        SCOPED_TRACE(link == LinkAtName::Follow ? "links followed" : "links refused");
        int read = 0;
        int refused = 0;
        int secrets = 0;
        int strange = 0;
        const bool neverWaited = name.ReadsNeverWait(
            3000,
            [&] {
                const RegularFileContent content =
                    ReadRegularFile(AT_FDCWD, name.Path().c_str(), kCap, link);
                const int number = content.errorNumber;
                if (number == 0 && content.bytes == "the document")
                    ++read;
                else if (number == 0 && content.bytes == testing::SwappedName::kSecret)
                    ++secrets;
                else if (content.bytes.empty() && (number == ENOTSUP || number == EFBIG ||
                                                   (number == ELOOP && link == LinkAtName::Refuse)))
                    ++refused;
                else
                    ++strange;
            },
            [&] { return read > 0 && refused > 0; });
        EXPECT_TRUE(neverWaited) << "a read waited on the pipe";
        EXPECT_EQ(strange, 0);
        if (link == LinkAtName::Refuse) {
            EXPECT_EQ(secrets, 0);
        }
        // The race really ran: both outcomes were met.
        EXPECT_GT(read, 0);
        EXPECT_GT(refused, 0);
    }

    // The project and table reader is the same reader, links followed.
    const bool neverWaited = name.ReadsNeverWait(1000, [&] {
        const std::optional<std::string> bytes = ReadSmallRegularFile(name.Path(), kCap);
        EXPECT_TRUE(!bytes || *bytes == "the document" || *bytes == testing::SwappedName::kSecret);
    });
    EXPECT_TRUE(neverWaited) << "a read waited on the pipe";
}

}  // namespace
}  // namespace zelkor
