// A probe that the endurance test preloads into the program (LD_PRELOAD, as it does libfaketime),
// so that it can ask how much heap the program holds without any help from the program itself.
//
// The resident set alone cannot show a slow leak: after start-up the heap has plenty of freed,
// still resident room, which a leak fills for a long time before a new page is touched. The C
// library knows the bytes in use; this probe reports them. When ZARNOCK_HEAP_PROBE names a path,
// a thread of the probe listens on a Unix socket there and answers every connection with one line,
// "<bytes in use in the heap> <bytes in mmapped blocks>" (mallinfo2). The thread sleeps in
// accept() and costs nothing in between. Without the variable the probe does nothing.

#include <malloc.h>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

__attribute__((constructor)) void StartProbe()
{
    const char* path = std::getenv("ZARNOCK_HEAP_PROBE");
    if (path == nullptr || *path == '\0')
        return;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (std::strlen(path) >= sizeof address.sun_path)
        return;
    std::strcpy(address.sun_path, path);
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0)
        return;
    unlink(path);
    if (bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 4) != 0) {
        close(listener);
        return;
    }
    pthread_t thread;
    if (pthread_create(&thread, nullptr, Serve, reinterpret_cast<void*>(static_cast<std::intptr_t>(listener))) == 0)
        pthread_detach(thread);
}

} // namespace
