/* Preloaded into the game: every write to a new file of a saved game ("Save/<name>.new") fails
 * as on a full disk (ENOSPC); everything else is written as usual. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

static int IsNewSaveFile(int fd)
{
    char link[64];
    char path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, sizeof path - 1);
    if (n < 4)
        return 0;
    path[n] = 0;
    return strstr(path, "/Save/") != NULL && strcmp(path + n - 4, ".new") == 0;
}

ssize_t write(int fd, const void* buffer, size_t count)
{
    static ssize_t (*real)(int, const void*, size_t) = NULL;
    if (real == NULL)
        real = (ssize_t(*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
    if (IsNewSaveFile(fd))
    {
        errno = ENOSPC;
        return -1;
    }
    return real(fd, buffer, count);
}
