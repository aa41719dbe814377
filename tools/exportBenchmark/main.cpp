// The export benchmark: generates the benchmark project (and a tenth of it), exports each as PNG
// and as PDF with `vantor -log`, each run in a process of its own, and prints the wall time of
// every phase (read from the times of the log file's lines), the total, the child's peak resident
// memory and the output's size. The outputs are checked with `identify -ping` and `pdfinfo`.
// Exit status 0 only when every run succeeded, every file is valid and every phase line is there.
//
// Usage: exportBenchmark [--tenth-only] [--keep FOLDER] VANTOR VANTOR_GFS GENERATOR

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Phase boundaries: the texts that the log lines start with, in the order they are written.
const char* const kMarkers[] = {"Opening project",
                                "Generating model diagram...",
                                "Loading diagram objects",
                                "Rearranging diagram objects",
                                "Initializing all diagram objects",
                                "Creating image from model diagram."};
const size_t kMarkerCount = sizeof(kMarkers) / sizeof(kMarkers[0]);

struct stPhase
{
    const char* name;
    int from; // marker index, -1: process start
    int to;   // marker index, -1: process end
};
// The stretch from "Generating model diagram..." to "Loading diagram objects" (reading the
// model's objects for the diagram) belongs to the diagram build.
const stPhase kPhases[] = {{"start-up", -1, 0},
                           {"document load", 0, 1},
                           {"diagram build", 1, 3},
                           {"layout", 3, 4},
                           {"initialisation and deferred updates", 4, 5},
                           {"drawing and writing", 5, -1}};

[[noreturn]] void Fail(const std::string& message)
{
    std::cerr << "Error: " << message << std::endl;
    std::exit(1);
}

double Now()
{
    timeval tv;
    gettimeofday(&tv, nullptr);
    return tv.tv_sec + tv.tv_usec / 1e6;
}

std::string Run(const std::string& command, int& status)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
    {
        status = -1;
        return output;
    }
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        output.append(buffer, n);
    status = pclose(pipe);
    return output;
}

std::string Quote(const std::string& text)
{
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

void MakeFolder(const std::string& path)
{
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        Fail("Can't create folder [" + path + "]: " + std::strerror(errno));
}

void CopyFile(const std::string& from, const std::string& to, mode_t mode)
{
    std::ifstream in(from, std::ios::binary);
    if (!in)
        Fail("Can't read [" + from + "]");
    std::ofstream out(to, std::ios::binary);
    out << in.rdbuf();
    out.close();
    if (!out || chmod(to.c_str(), mode) != 0)
        Fail("Can't write [" + to + "]");
}

void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (!out)
        Fail("Can't write [" + path + "]");
}

std::vector<std::string> ListFolder(const std::string& path, const std::string& suffix)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(path.c_str()))
    {
        while (dirent* entry = readdir(dir))
        {
            std::string name = entry->d_name;
            if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                names.push_back(name);
        }
        closedir(dir);
    }
    return names;
}

// A log line's time field, "%Y-%m-%d %H:%M:%S" in local time followed by the fraction.
std::optional<double> ParseTime(const std::string& field)
{
    std::tm tm{};
    const char* rest = strptime(field.c_str(), "%Y-%m-%d %H:%M:%S", &tm);
    if (!rest)
        return std::nullopt;
    tm.tm_isdst = -1;
    const time_t seconds = mktime(&tm);
    if (seconds == time_t(-1))
        return std::nullopt;
    double fraction = 0;
    if (*rest == '.' || *rest == ',')
        fraction = std::atof((std::string("0.") + (rest + 1)).c_str());
    return double(seconds) + fraction;
}

struct stRun
{
    bool ok = false;
    std::string error;
    double start = 0, end = 0;
    long peakKb = 0;
    long long fileSize = 0;
    std::optional<double> marks[kMarkerCount];
};

// Reads the first line of each marker from the run's log file.
void ReadMarks(const std::string& logFolder, stRun& run)
{
    const std::vector<std::string> logs = ListFolder(logFolder, ".vklog");
    if (logs.size() != 1)
    {
        run.error = "expected one log file in [" + logFolder + "], found " + std::to_string(logs.size());
        return;
    }
    std::ifstream in(logFolder + "/" + logs[0], std::ios::binary);
    std::string line;
    while (std::getline(in, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> fields;
        std::stringstream stream(line);
        std::string field;
        while (std::getline(stream, field, '\t'))
            fields.push_back(field);
        if (fields.size() < 6)
            continue;
        const std::string& text = fields[5];
        for (size_t i = 0; i < kMarkerCount; ++i)
            if (!run.marks[i] && text.compare(0, std::strlen(kMarkers[i]), kMarkers[i]) == 0)
                run.marks[i] = ParseTime(fields[1]);
    }
}

// pdfinfo's "Pages:" line says 1.
bool IsOnePage(const std::string& info)
{
    const size_t at = info.find("Pages:");
    if (at == std::string::npos)
        return false;
    const size_t value = info.find_first_not_of(' ', at + 6);
    return value != std::string::npos && info.compare(value, 2, "1\n") == 0;
}

void CheckOutput(const std::string& path, const std::string& format, stRun& run)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
    {
        run.error = "no output file [" + path + "]";
        return;
    }
    run.fileSize = st.st_size;
    int status = 0;
    const std::string output = format == "pdf"
                                   ? Run("pdfinfo " + Quote(path) + " 2>&1", status)
                                   : Run("identify -ping -format '%m %w %h' " + Quote(path) + " 2>&1", status);
    if (status != 0)
        run.error = "the output [" + path + "] is not a valid " + format + ": " + output;
    else if (format == "pdf" && !IsOnePage(output))
        run.error = "the output [" + path + "] is not a one-page PDF: " + output;
    else if (format == "png" && output.compare(0, 4, "PNG ") != 0)
        run.error = "the output [" + path + "] is not a PNG: " + output;
}

stRun Export(const std::string& bin, const std::string& home, const std::string& project, const std::string& format,
             const std::string& logFolder)
{
    stRun run;
    MakeFolder(logFolder);
    // The log folder of this run; each run writes its own dated file.
    WriteText(bin + "/vantor.ini", "[system]\nlog-path=" + logFolder + "\n");
    const std::string folder = project.substr(0, project.rfind('/'));
    const std::string output = folder + "/out." + format;
    unlink(output.c_str());
    const std::string console = logFolder + "/console.txt";
    const std::string tool = bin + "/vantor";
    const std::string projectName = project.substr(project.rfind('/') + 1);

    run.start = Now();
    const pid_t child = fork();
    if (child < 0)
        Fail(std::string("fork failed: ") + std::strerror(errno));
    if (child == 0)
    {
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        const int fd = open(console.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0)
        {
            dup2(fd, 1);
            dup2(fd, 2);
            close(fd);
        }
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        const std::string image = "out." + format;
        execl(tool.c_str(), tool.c_str(), "-log", "-open-project", projectName.c_str(), "-export-image", image.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        Fail(std::string("wait4 failed: ") + std::strerror(errno));
    run.end = Now();
    run.peakKb = usage.ru_maxrss;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    {
        std::ifstream in(console);
        std::stringstream text;
        text << in.rdbuf();
        run.error = "vantor ended with status " +
                    std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)) + ": " +
                    text.str();
        return run;
    }
    CheckOutput(output, format, run);
    if (!run.error.empty())
        return run;
    ReadMarks(logFolder, run);
    if (!run.error.empty())
        return run;
    for (size_t i = 0; i < kMarkerCount; ++i)
        if (!run.marks[i])
        {
            run.error = std::string("no log line \"") + kMarkers[i] + "\" in [" + logFolder + "]";
            return run;
        }
    run.ok = true;
    return run;
}

void Print(const std::string& title, const stRun& run)
{
    std::printf("%s\n", title.c_str());
    if (!run.ok)
    {
        std::printf("  FAILED: %s\n", run.error.c_str());
        return;
    }
    for (const stPhase& phase : kPhases)
    {
        const double from = phase.from < 0 ? run.start : *run.marks[phase.from];
        const double to = phase.to < 0 ? run.end : *run.marks[phase.to];
        std::printf("  %-38s %8.3f s\n", phase.name, to - from);
    }
    std::printf("  %-38s %8.3f s\n", "total", run.end - run.start);
    std::printf("  %-38s %8.1f MB\n", "peak resident memory", run.peakKb / 1024.0);
    std::printf("  %-38s %8lld bytes\n", "file size", run.fileSize);
}
} // namespace

int main(int argc, char** argv)
{
    bool tenthOnly = false;
    std::string keep;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg == "--tenth-only")
            tenthOnly = true;
        else if (arg == "--keep" && i + 1 < argc)
            keep = argv[++i];
        else
            positional.push_back(arg);
    }
    if (positional.size() != 3)
    {
        std::cerr << "Usage: exportBenchmark [--tenth-only] [--keep FOLDER] VANTOR VANTOR_GFS GENERATOR" << std::endl;
        return 2;
    }
    std::string root;
    if (keep.empty())
    {
        char folder[] = "/tmp/vantor-benchmark-XXXXXX";
        if (!mkdtemp(folder))
            Fail(std::string("Can't create a temporary folder: ") + std::strerror(errno));
        root = folder;
    }
    else
    {
        MakeFolder(keep);
        char* real = realpath(keep.c_str(), nullptr);
        if (!real)
            Fail("Can't resolve [" + keep + "]");
        root = real;
        std::free(real);
    }
    const std::string bin = root + "/bin", home = root + "/home";
    MakeFolder(bin);
    MakeFolder(home);
    CopyFile(positional[0], bin + "/vantor", 0700);
    CopyFile(positional[1], bin + "/Vantor.gfs", 0600);

    bool ok = true;
    std::vector<std::pair<std::string, bool>> sizes;
    if (!tenthOnly)
        sizes.push_back({"full", false});
    sizes.push_back({"tenth", true});
    for (const auto& size : sizes)
    {
        const std::string folder = root + "/" + size.first;
        int status = 0;
        const std::string generated =
            Run("python3 " + Quote(positional[2]) + " " + Quote(folder) + (size.second ? " --tenth" : "") + " 2>&1",
                status);
        if (status != 0)
            Fail("the generator failed: " + generated);
        std::printf("%s", generated.c_str());
        for (const char* format : {"png", "pdf"})
        {
            const stRun run =
                Export(bin, home, folder + "/gen.maroka", format, root + "/logs-" + size.first + "-" + format);
            Print(size.first + " project, " + format, run);
            ok = ok && run.ok;
        }
    }
    if (keep.empty())
    {
        int status = 0;
        Run("rm -rf " + Quote(root), status);
    }
    std::fflush(stdout);
    return ok ? 0 : 1;
}
