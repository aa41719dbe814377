/* Records how it was started: /proc/self/cmdline (items separated by NUL bytes) goes to
   $VK_RECORD_FILE, and "leader <0|1>" (whether it leads its own session) with the "SigBlk:" line
   of /proc/self/status to $VK_RECORD_FILE.proc. Each file appears whole (written beside it,
   then renamed); the arguments' file comes last. */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int Publish(const char* target, const char* text, size_t length)
{
    char temporary[4096];
    snprintf(temporary, sizeof(temporary), "%s.part", target);
    int out = open(temporary, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || write(out, text, length) != (ssize_t)length || close(out) != 0)
        return 1;
    return rename(temporary, target) != 0;
}

static size_t ReadAll(const char* path, char* buffer, size_t size)
{
    int in = open(path, O_RDONLY);
    size_t used = 0;
    ssize_t n;
    if (in < 0)
        return 0;
    while (used < size && (n = read(in, buffer + used, size - used)) > 0)
        used += (size_t)n;
    close(in);
    return used;
}

int main(void)
{
    static char arguments[65536];
    static char status[16384];
    char proc[8192];
    char target[4096];
    const char* record = getenv("VK_RECORD_FILE");
    if (!record)
        return 2;
    size_t length = ReadAll("/proc/self/status", status, sizeof(status) - 1);
    status[length] = 0;
    const char* blocked = strstr(status, "SigBlk:");
    const char* end = blocked ? strchr(blocked, '\n') : NULL;
    int used = snprintf(proc, sizeof(proc), "leader %d\n%.*s\n", getsid(0) == getpid(),
                        blocked && end ? (int)(end - blocked) : 0, blocked ? blocked : "");
    snprintf(target, sizeof(target), "%s.proc", record);
    if (Publish(target, proc, (size_t)used))
        return 3;
    length = ReadAll("/proc/self/cmdline", arguments, sizeof(arguments));
    return Publish(record, arguments, length) ? 4 : 0;
}
