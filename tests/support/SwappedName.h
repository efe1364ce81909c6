// A name that a thread keeps swapping, as an attacker would, while a test
// reads it: a regular file, a pipe, a file past the reader's size cap, and
// links to each of them, to a device and to a file elsewhere. Plain C++ and
// POSIX, for the core's tests and the windows' alike.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace zelkor::testing {

class SwappedName {
  public:
    // What the link "secret" leads to: a regular file that only a link at
    // the name reaches.
    static constexpr char kSecret[] = "the secret";

    // Makes the things it swaps in `folder`, an existing folder of the test's
    // own: the regular file holds `document`, the large one `largeBytes`
    // bytes of 'L'.
    SwappedName(const std::string& folder, const std::string& document, std::size_t largeBytes)
        : folder_(folder), path_(folder + "/swapped") {
        std::ofstream(folder_ + "/document", std::ios::binary) << document;
        std::ofstream(folder_ + "/secret", std::ios::binary) << kSecret;
        std::ofstream(folder_ + "/large", std::ios::binary) << std::string(largeBytes, 'L');
        made_ = ::mkfifo((folder_ + "/pipe").c_str(), 0600) == 0 &&
                ::link((folder_ + "/document").c_str(), path_.c_str()) == 0;
    }
    ~SwappedName() { Stop(); }
    SwappedName(const SwappedName&) = delete;
    SwappedName& operator=(const SwappedName&) = delete;

    bool Made() const { return made_; }
    // The name the thread swaps; something always stands there.
    const std::string& Path() const { return path_; }
    int Swaps() const { return swaps_.load(); }

    void Start() {
        running_ = true;
        thread_ = std::thread([this] { Swap(); });
    }
    void Stop() {
        running_ = false;
        if (thread_.joinable()) thread_.join();
    }

    // Calls `read` at least `times` times while the name is being swapped,
    // and on until `metEverything` says the reads met all they should (a
    // busy machine may hold the swapping thread back for a while), up to a
    // million calls. False when a call waited on the pipe: after a long
    // grace (a hang guard, not a timing) the pipe is opened for writing,
    // which lets the reader go on.
    template <typename Read>
    bool ReadsNeverWait(
        int times, const Read& read,
        const std::function<bool()>& metEverything = [] { return true; }) {
        std::mutex mutex;
        std::condition_variable finished;
        bool done = false;
        Start();
        std::thread reader([&] {
            constexpr int kMostCalls = 1000000;
            for (int call = 0; call < kMostCalls && (call < times || !metEverything()); ++call)
                read();
            const std::lock_guard lock(mutex);
            done = true;
            finished.notify_one();
        });
        bool neverWaited = true;
        {
            std::unique_lock lock(mutex);
            // Once a read waited, the pipe is kept open for writing every
            // tenth of a second so that the rest of the reads end.
            while (!finished.wait_for(
                lock,
                neverWaited ? std::chrono::milliseconds(60000) : std::chrono::milliseconds(100),
                [&] { return done; })) {
                neverWaited = false;
                const int writer =
                    ::open((folder_ + "/pipe").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (writer >= 0) ::close(writer);
            }
        }
        reader.join();
        Stop();
        return neverWaited;
    }

  private:
    void Swap() {
        const std::string staged = path_ + ".next";
        for (int step = 0; running_; ++step) {
            ::unlink(staged.c_str());
            bool ready = false;
            switch (step % 8) {
                case 0:
                    ready = ::link((folder_ + "/document").c_str(), staged.c_str()) == 0;
                    break;
                case 1:
                    ready = ::link((folder_ + "/pipe").c_str(), staged.c_str()) == 0;
                    break;
                case 2:
                    ready = ::link((folder_ + "/large").c_str(), staged.c_str()) == 0;
                    break;
                case 3:
                    ready = ::symlink("secret", staged.c_str()) == 0;
                    break;
                case 4:
                    ready = ::symlink("/dev/zero", staged.c_str()) == 0;
                    break;
                case 5:
                    ready = ::symlink("pipe", staged.c_str()) == 0;
                    break;
                case 6:
                    ready = ::symlink("large", staged.c_str()) == 0;
                    break;
                case 7:
                    ready = ::symlink("document", staged.c_str()) == 0;
                    break;
            }
            // The rename puts the new thing at the name in one step.
            if (ready && ::rename(staged.c_str(), path_.c_str()) == 0) ++swaps_;
        }
    }

    std::string folder_;
    std::string path_;
    bool made_ = false;
    std::atomic<bool> running_{false};
    std::atomic<int> swaps_{0};
    std::thread thread_;
};

}  // namespace zelkor::testing
