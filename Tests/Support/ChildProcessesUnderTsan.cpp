// Child processes of the tests under ThreadSanitizer (linked into the test programs that start
// threads, in the tsan build only).
//
// QProcess starts its children with clone (CLONE_VM | CLONE_VFORK): until it runs the program,
// the child shares the parent's memory and the calling thread's thread-local state, and the
// library calls it makes there (sigaction, dup3, close) pass through the sanitizer's wrappers,
// which then work on the parent thread's own records. GCC 12's runtime turns vfork into fork for
// just this reason, but it does not see a clone. After such a child the runtime no longer records
// the calling thread's mutex operations: a report then shows two accesses the code makes under
// one lock, the lock listed for the other thread only and "created" there, in whatever code runs
// next (the progress dialog of a score load, the AIFF writer's queue, the Audio Units render
// list) once a test has run a program such as soxi.
//
// Such a start goes through fork here, which the runtime does wrap: the child gets its own copy
// of the memory, and the runtime leaves it alone until it runs the program. What QProcess relies
// on is kept: the child runs the given function and ends with its result; the parent gets the
// child's pid and, when asked, a pidfd of it; a failed start is reported through QProcess's own
// pipe, as before.

#if defined(__SANITIZE_THREAD__)

#include <csignal>
#include <cstdarg>

#include <dlfcn.h>
#include <sched.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

extern "C" int clone(int (*pfnChild)(void*), void* pStack, int nFlags, void* pArg, ...)
{
    va_list rest;
    va_start(rest, pArg);
    auto* pParentTid = va_arg(rest, pid_t*);
    void* pTls = va_arg(rest, void*);
    auto* pChildTid = va_arg(rest, pid_t*);
    va_end(rest);
    constexpr int kSharedUntilExec = CLONE_VM | CLONE_VFORK;
    if ((nFlags & kSharedUntilExec) == kSharedUntilExec) {
        const pid_t nPid = fork();
        if (nPid == 0)
            _exit(pfnChild(pArg));
        if (nPid > 0 && (nFlags & CLONE_PIDFD) != 0) {
            const long nPidFd = syscall(SYS_pidfd_open, nPid, 0);
            if (nPidFd < 0) {
                // Without it the caller could never wait for the child: end it and fail the start.
                kill(nPid, SIGKILL);
                waitpid(nPid, nullptr, 0);
                return -1;
            }
            *reinterpret_cast<int*>(pParentTid) = static_cast<int>(nPidFd);
        }
        return nPid;
    }
    using CloneProc = int (*)(int (*)(void*), void*, int, void*, ...);
    static const auto pfnReal = reinterpret_cast<CloneProc>(dlsym(RTLD_NEXT, "clone"));
    return pfnReal(pfnChild, pStack, nFlags, pArg, pParentTid, pTls, pChildTid);
}

#endif
