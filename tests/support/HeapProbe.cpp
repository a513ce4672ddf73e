// A probe that tests preload into the program (LD_PRELOAD, beside libfaketime), so that the
// endurance test can ask how much heap the program holds without any help from the program itself,
// and so that what the tests preload stays with the program (below).
//
// The resident set alone cannot show a slow leak: after start-up the heap has plenty of freed,
// still resident room, which a leak fills for a long time before a new page is touched. The C
// library knows the bytes in use; this probe reports them. When ZARNOCK_HEAP_PROBE names a path,
// a thread of the probe ("heap-probe") listens on a Unix socket there and answers every connection
// with one line, "<bytes in use in the heap> <bytes in mmapped blocks>" (mallinfo2). The thread
// sleeps in accept() and costs nothing in between. Without the variable it serves nothing.
//
// What the test preloads is meant for the program alone. The program starts children of its own
// (through Qt, `dbus-launch --autolaunch` and a `dbus-daemon` when no session bus is around), and
// they inherit its environment. So before the program's own code runs, the probe takes out of that
// environment:
// - itself from LD_PRELOAD, and ZARNOCK_HEAP_PROBE: a child would otherwise serve the same path;
// - libfaketime from LD_PRELOAD: a child would otherwise run on the sped-up clock;
// - a sanitizer's runtime (libasan), which a sanitizer build preloads only so that it comes
//   before libfaketime: the program has it linked in, a child would run under it;
// - the FAKETIME variables, but only once libfaketime can do without them. libfaketime reads
//   FAKETIME at its first clock call and then again every FAKETIME_CACHE_DURATION seconds of real
//   time (10 by default; a missing FAKETIME then means "+0", the real clock). So the probe makes
//   the first clock call itself, and takes the variables out only when FAKETIME_CACHE_DURATION is
//   set (the test sets it longer than any run); otherwise FAKETIME stays, which without the
//   library does nothing to a child.
// Other entries of LD_PRELOAD are left as they are.
// The probe never takes a path that another process serves: a socket there that answers is left
// alone (and the probe says so on standard error); one that nobody answers any more is replaced.

#include <dlfcn.h>
#include <malloc.h>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

namespace {

void* Serve(void* argument)
{
    const int listener = static_cast<int>(reinterpret_cast<std::intptr_t>(argument));
    for (;;) {
        const int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        const struct mallinfo2 info = mallinfo2();
        char line[64];
        const int length = std::snprintf(line, sizeof line, "%zu %zu\n", info.uordblks, info.hblkhd);
        if (length > 0 && write(client, line, static_cast<std::size_t>(length)) < 0) {
            // The test went away; nothing to do.
        }
        close(client);
    }
    return nullptr;
}

std::string BaseName(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Whether an LD_PRELOAD entry names the same file as `self` (the path this probe was loaded from).
bool IsSameFile(const std::string& entry, const std::string& self)
{
    struct stat a{};
    struct stat b{};
    if (stat(entry.c_str(), &a) == 0 && stat(self.c_str(), &b) == 0)
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    return BaseName(entry) == BaseName(self);
}

bool IsLibFakeTime(const std::string& entry)
{
    return BaseName(entry).rfind("libfaketime", 0) == 0;
}

bool IsSanitizerRuntime(const std::string& entry)
{
    return BaseName(entry).rfind("libasan.so", 0) == 0;
}

// Takes the entries that `drop` picks out of LD_PRELOAD (separated by colons or blanks, as the
// dynamic loader reads them); returns whether any was there.
template <typename Drop>
bool DropFromPreload(Drop drop)
{
    const char* value = std::getenv("LD_PRELOAD");
    if (value == nullptr)
        return false;
    std::string kept;
    bool dropped = false;
    std::string entry;
    for (const char* p = value;; ++p) {
        if (*p == ':' || *p == ' ' || *p == '\0') {
            if (!entry.empty()) {
                if (drop(entry)) {
                    dropped = true;
                } else {
                    kept += (kept.empty() ? "" : ":") + entry;
                }
            }
            entry.clear();
            if (*p == '\0')
                break;
        } else {
            entry += *p;
        }
    }
    if (kept.empty())
        unsetenv("LD_PRELOAD");
    else
        setenv("LD_PRELOAD", kept.c_str(), 1);
    return dropped;
}

void DropFakeTimeVariables()
{
    std::vector<std::string> names;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string entry = *variable;
        const std::string name = entry.substr(0, entry.find('='));
        if (name.rfind("FAKETIME", 0) == 0)
            names.push_back(name);
    }
    for (const std::string& name : names)
        unsetenv(name.c_str());
}

void KeepPreloadsToThisProcess()
{
    Dl_info self{};
    if (dladdr(reinterpret_cast<void*>(&Serve), &self) != 0 && self.dli_fname != nullptr) {
        const std::string path = self.dli_fname;
        DropFromPreload([&path](const std::string& entry) { return IsSameFile(entry, path); });
    }
    DropFromPreload(IsSanitizerRuntime);
    if (DropFromPreload(IsLibFakeTime) && std::getenv("FAKETIME_CACHE_DURATION") != nullptr) {
        // libfaketime's first clock call reads FAKETIME; after it, the setting stays cached.
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        DropFakeTimeVariables();
    }
}

// Binds a listening socket at `path` unless another process serves it; -1 when not.
int Listen(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return -1;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const auto* generic = reinterpret_cast<const sockaddr*>(&address);
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0)
        return -1;
    bool bound = bind(listener, generic, sizeof address) == 0;
    if (!bound && errno == EADDRINUSE) {
        const int other = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const bool served = other >= 0 && connect(other, generic, sizeof address) == 0;
        if (other >= 0)
            close(other);
        if (served) {
            std::fprintf(stderr, "heap probe: %s is served by another process; not serving it\n",
                         path.c_str());
            close(listener);
            return -1;
        }
        unlink(path.c_str());  // left behind by a process that has ended
        bound = bind(listener, generic, sizeof address) == 0;
    }
    if (!bound || listen(listener, 4) != 0) {
        close(listener);
        return -1;
    }
    return listener;
}

__attribute__((constructor)) void StartProbe()
{
    KeepPreloadsToThisProcess();
    const char* variable = std::getenv("ZARNOCK_HEAP_PROBE");
    if (variable == nullptr || *variable == '\0')
        return;
    const std::string path = variable;
    unsetenv("ZARNOCK_HEAP_PROBE");
    const int listener = Listen(path);
    if (listener < 0)
        return;
    pthread_t thread;
    if (pthread_create(&thread, nullptr, Serve, reinterpret_cast<void*>(static_cast<std::intptr_t>(listener))) == 0) {
        pthread_setname_np(thread, "heap-probe");
        pthread_detach(thread);
    } else {
        close(listener);
    }
}

} // namespace
