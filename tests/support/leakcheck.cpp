// The leak check of the sanitized build, linked into each of its executables.
//
// Qt and the libraries under it are built without frame pointers. With the fast unwinder an
// allocation made inside them shows only the function that allocated, and an allocation of ours
// shows our frames and the first library frame that called us. LeakSanitizer's suppressions
// match any frame of a stack: a library named there would also hide every allocation of ours
// made in a slot or an event handler, whose callers are Qt's and GLib's event loop. With the
// slow unwinder they matched, but it made a window test three to five times slower.
//
// So the check is done here, when the program ends: a leak whose stack has a frame of our own
// code (an executable or library of this build tree) fails the program, unless a frame between
// the allocation and our code is named in tests/lsan.supp: a library's own cache reached from
// our call. A leak with no frame of ours was made wholly inside the libraries and is accepted.
// A leaked object of ours is always reported with the stack of its own allocation, so the
// objects that Qt allocated for it cannot hide it.

#include <climits>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sanitizer/common_interface_defs.h>
#include <sanitizer/lsan_interface.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

struct Leak
{
    std::vector<std::string> lines;  // the heading, then one line a frame
    bool ours = false;
};

std::string canonical(const std::string& path)
{
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

struct CodeRange
{
    unsigned long long begin;
    unsigned long long end;
};

// The fast unwinder follows frame pointers through libraries built without them, and a stale
// one yields an address that is no code at all (seen: a FreeType allocation whose third frame
// lay past the end of the executable's last segment). Only an address in executable memory
// can be a caller.
const std::vector<CodeRange>& codeRanges()
{
    static const std::vector<CodeRange> ranges = [] {
        std::vector<CodeRange> found;
        std::ifstream maps("/proc/self/maps");
        for (std::string line; std::getline(maps, line);) {
            std::istringstream fields(line);
            std::string span;
            std::string permissions;
            fields >> span >> permissions;
            const std::size_t dash = span.find('-');
            if (dash == std::string::npos || permissions.size() < 3 || permissions[2] != 'x') {
                continue;
            }
            found.push_back({std::strtoull(span.c_str(), nullptr, 16),
                             std::strtoull(span.c_str() + dash + 1, nullptr, 16)});
        }
        return found;
    }();
    return ranges;
}

bool isCode(unsigned long long pc)
{
    for (const CodeRange& range : codeRanges()) {
        if (pc >= range.begin && pc < range.end) {
            return true;
        }
    }
    return false;
}

std::string moduleOf(const std::string& frame)
{
    const std::size_t at = frame.find("0x");
    if (at == std::string::npos) {
        return {};
    }
    const unsigned long long address = std::strtoull(frame.c_str() + at, nullptr, 16);
    if (!isCode(address)) {
        return {};
    }
    void* pc = reinterpret_cast<void*>(address);
    char module[PATH_MAX];
    void* offset = nullptr;
    if (!__sanitizer_get_module_and_offset_for_pc(pc, module, sizeof module, &offset)) {
        return {};
    }
    return module;
}

bool isOurs(const std::string& module)
{
    static const std::string tree = std::string(SKARNEL_BUILD_DIR) + '/';
    static const std::string canonicalTree = canonical(SKARNEL_BUILD_DIR) + '/';
    return !module.empty() &&
           (module.compare(0, tree.size(), tree) == 0 ||
            canonical(module).compare(0, canonicalTree.size(), canonicalTree) == 0);
}

// LeakSanitizer's pattern rules: a substring, '*' for any text, '^' and '$' anchor it.
bool matches(const char* pattern, const char* text)
{
    if (*pattern == '^') {
        ++pattern;
        for (;; ++pattern, ++text) {
            if (*pattern == '*') {
                break;
            }
            if (*pattern == '$' && pattern[1] == '\0') {
                return *text == '\0';
            }
            if (*pattern == '\0') {
                return true;
            }
            if (*pattern != *text) {
                return false;
            }
        }
    }
    // Here pattern is at the text's start or after a '*': its next piece may begin anywhere.
    while (*pattern == '*') {
        ++pattern;
    }
    const char* end = pattern;
    while (*end != '\0' && *end != '*' && !(*end == '$' && end[1] == '\0')) {
        ++end;
    }
    const std::string piece(pattern, end);
    if (*end == '$') {
        const std::size_t length = std::strlen(text);
        return length >= piece.size() && piece == text + length - piece.size();
    }
    const char* found = std::strstr(text, piece.c_str());
    if (!found) {
        return false;
    }
    return *end == '\0' || matches(end, found + piece.size());
}

std::vector<std::string> suppressions()
{
    std::vector<std::string> patterns;
    std::ifstream file(SKARNEL_LEAK_SUPPRESSIONS);
    for (std::string line; std::getline(file, line);) {
        if (line.compare(0, 5, "leak:") == 0 && line.size() > 5) {
            patterns.push_back(line.substr(5));
        }
    }
    return patterns;
}

bool named(const std::string& frame, const std::string& module,
           const std::vector<std::string>& patterns)
{
    const std::string text = frame + ' ' + module;
    for (const std::string& pattern : patterns) {
        if (matches(pattern.c_str(), text.c_str())) {
            return true;
        }
    }
    return false;
}

// Frame #0 is the allocator's interceptor; the frames above the first of ours are the
// libraries' that allocated.
bool fromOurCode(const Leak& leak, const std::vector<std::string>& patterns)
{
    bool libraryNamed = false;
    for (std::size_t i = 2; i < leak.lines.size(); ++i) {
        const std::string module = moduleOf(leak.lines[i]);
        if (isOurs(module)) {
            return !libraryNamed;
        }
        libraryNamed = libraryNamed || named(leak.lines[i], module, patterns);
    }
    return false;
}

std::vector<Leak> parse(const std::string& report)
{
    std::vector<Leak> leaks;
    std::istringstream in(report);
    bool inLeak = false;
    for (std::string line; std::getline(in, line);) {
        if (line.find(" leak of ") != std::string::npos &&
            (line.compare(0, 6, "Direct") == 0 || line.compare(0, 8, "Indirect") == 0)) {
            leaks.push_back({{line}});
            inLeak = true;
        } else if (inLeak && line.find('#') != std::string::npos) {
            leaks.back().lines.push_back(line);
        } else {
            inLeak = false;
        }
    }
    return leaks;
}

std::string readAll(int fd)
{
    std::string text;
    lseek(fd, 0, SEEK_SET);
    char buffer[65536];
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, std::size_t(got));
    }
    return text;
}

// Set while the check runs: LeakSanitizer writes its own fatal errors to the report's place too.
int g_reportFd = -1;
int g_status = 0;
pid_t g_checker = 0;

// LeakSanitizer gives up (a fatal error of its own, as when it cannot stop the threads to read
// their stacks; seen once in fifteen runs of a long window test on a loaded machine) by dying with
// its message in the report, where no one would read it: the test then failed with no word after
// its last passed check. The message is told here, and the program's own outcome stands: the
// check was not made, which says nothing of a leak either way.
void toldWhenTheCheckDies()
{
    if (g_reportFd < 0 || getpid() != g_checker) {
        return;
    }
    const std::string report = readAll(g_reportFd);
    fprintf(stderr, "Leak check: could not be made; LeakSanitizer stopped with:\n%s\n",
            report.c_str());
    fflush(nullptr);
    _exit(g_status);
}

void checkAtExit(int status, void*)
{
    fflush(nullptr);
    const int fd = memfd_create("leak-report", 0);
    if (fd < 0) {
        // Without a place for the report LeakSanitizer's own check is the only one.
        __lsan_do_leak_check();
        return;
    }
    g_reportFd = fd;
    g_status = status;
    g_checker = getpid();
    __sanitizer_set_death_callback(toldWhenTheCheckDies);
    const char* logPath = __sanitizer_get_report_path();
    const std::string reportPath = logPath ? logPath : "";
    __sanitizer_set_report_fd(reinterpret_cast<void*>(intptr_t(fd)));
    const bool leaked = __lsan_do_recoverable_leak_check() != 0;
    __sanitizer_set_death_callback(nullptr);
    g_reportFd = -1;
    __sanitizer_set_report_fd(reinterpret_cast<void*>(intptr_t(STDERR_FILENO)));
    if (!reportPath.empty()) {
        // The path comes back with the process id that the runtime appends again.
        __sanitizer_set_report_path(reportPath.substr(0, reportPath.rfind('.')).c_str());
    }
    if (!leaked) {
        close(fd);
        return;
    }
    const std::string report = readAll(fd);
    close(fd);
    std::vector<Leak> leaks = parse(report);
    if (leaks.empty()) {
        // A report this check cannot read fails as LeakSanitizer's own would.
        fprintf(stderr, "%s", report.c_str());
        fflush(nullptr);
        _exit(status != 0 ? status : 1);
    }
    const std::vector<std::string> patterns = suppressions();
    std::size_t ours = 0;
    for (Leak& leak : leaks) {
        leak.ours = fromOurCode(leak, patterns);
        ours += leak.ours ? 1 : 0;
    }
    if (ours == 0) {
        fprintf(stderr, "Leak check: %zu leaks made inside the libraries only, accepted\n",
                leaks.size());
        fflush(stderr);
        return;
    }
    fprintf(stderr,
            "=================================================================\n"
            "Leak check: %zu of %zu leaks come from our code (a frame of %s, with no frame named "
            "in %s between it and the allocation):\n\n",
            ours, leaks.size(), SKARNEL_BUILD_DIR, SKARNEL_LEAK_SUPPRESSIONS);
    for (const Leak& leak : leaks) {
        if (leak.ours) {
            for (const std::string& line : leak.lines) {
                fprintf(stderr, "%s\n", line.c_str());
            }
            fprintf(stderr, "\n");
        }
    }
    fflush(nullptr);
    _exit(status != 0 ? status : 1);
}

[[maybe_unused]] const int registered = on_exit(checkAtExit, nullptr);

}  // namespace

// The check above takes LeakSanitizer's place at exit.
extern "C" const char* __lsan_default_options()
{
    return "leak_check_at_exit=0";
}
