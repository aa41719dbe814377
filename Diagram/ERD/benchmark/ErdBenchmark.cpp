// Builds an entity-relationship diagram of four modules with 250 entities each and 1,500
// association lines, as the diagram loaders fill one, and draws it once to PNG or PDF.
//
//   erd_benchmark [--tenth] [--output FOLDER] png|pdf

#include "Diagram/ERD/ForeignKeyRelation.h"
#include "Diagram/ERD/Model.h"
#include "Diagram/ERD/Region.h"
#include "Diagram/ERD/Resources.h"
#include "Diagram/ERD/Table.h"
#include "Diagram/Extension/ManagerDrawImage.h"
#include "Diagram/Extension/ManagerDrawQtPdf.h"
#include "Diagram/Extension/ManagerEditorZurn.h"
#include "testing/vkTestRuntimeFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStringList>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <random>
#include <vector>

using namespace Diagram;

namespace
{
// Takes both start times when constructed, and Print reports the time since then without
// resetting. Clocks may therefore overlap, as total does with build, draw and teardown. The CPU
// figure covers all threads of the process and can exceed the wall time.
struct Clock
{
    std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
    double cpu = CpuSeconds();

    static double CpuSeconds()
    {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return t.tv_sec + t.tv_nsec / 1e9;
    }
    void Print(char const* what) const
    {
        double const w = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
        std::printf("%-10s wall %8.3f s   cpu %8.3f s\n", what, w, CpuSeconds() - cpu);
    }
};

// Each name is both the key rows refer to in m_imageName and the stem of a resource file:
// fieldNotNull is loaded from fieldNotNull_10.png.
char const* const kIcons[] = {"fieldNotNull",      "fieldNullable",      "fieldForeignNotNull", "fieldForeignNullable",
                              "primaryKeyNotNull", "primaryKeyNullable", "manyToMany"};

// One field row as it is copied into a CTableChildColumn. A size of 0 is not shown in the row
// text, while 255 gives "display_name : string(255)".
struct stField
{
    char const* name;
    char const* type;
    int64_t size;
    char const* icon;
};

// Eight fields of realistic length per entity.
stField const kFields[] = {
    {"id", "integer", 0, "primaryKeyNotNull"},
    {"created_at", "datetime", 0, "fieldNotNull"},
    {"updated_at", "datetime", 0, "fieldNullable"},
    {"display_name", "string", 255, "fieldNotNull"},
    {"description", "text", 0, "fieldNullable"},
    {"owner_account_id", "integer", 0, "fieldForeignNotNull"},
    {"parent_category_id", "integer", 0, "fieldForeignNullable"},
    {"status_code", "string", 32, "fieldNotNull"},
};

// Returns the exit code, so that main can report and leave in one statement.
int Fail(char const* what)
{
    std::fprintf(stderr, "erd_benchmark: %s\n", what);
    return 1;
}

// Runs a program for at most 120,000 ms and returns its two output streams joined. The flag is
// true just for a normal exit with code 0, so a program that is not installed counts as a failure
// too.
QString Check(QString const& program, QStringList const& arguments, bool& ok)
{
    QProcess process;
    process.start(program, arguments);
    ok = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError()).trimmed();
}
} // namespace

int main(int argc, char** argv)
{
    bool tenth = false;
    QString output = QDir::currentPath();
    QString mode;
    for (int i = 1; i < argc; ++i)
    {
        QString const a = QString::fromLocal8Bit(argv[i]);
        // An --output in last place has no folder after it and ends in the usage message.
        if (a == "--tenth")
            tenth = true;
        else if (a == "--output" && i + 1 < argc)
            output = QString::fromLocal8Bit(argv[++i]);
        else if (a == "png" || a == "pdf")
            mode = a;
        else
            return Fail("usage: erd_benchmark [--tenth] [--output FOLDER] png|pdf");
    }
    if (mode.isEmpty())
        return Fail("usage: erd_benchmark [--tenth] [--output FOLDER] png|pdf");
    // The final 0 keeps a platform the caller has already set. This has to precede
    // QGuiApplication, which picks its platform plugin while it is constructed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    VkTest::CStartupRuntimeFolder runtime;
    runtime.Provide();
    QGuiApplication app(argc, argv);
    runtime.Withdraw();
    ERD::InitResources();

    int const modules = 4;
    int const columns = 10;
    int const rows = tenth ? 3 : 25; // 250 entities per module, 30 at a tenth
    int const perModule = columns * rows;
    // The grid has enough neighbours for this: a module of 25 rows has 25 * 9 pairs side by side
    // and 24 * 10 above each other, 465 in all and 1,860 over four modules. At a tenth there are
    // 188 for 100 lines.
    int const neighbourLines = tenth ? 100 : 1000;
    int const randomLines = tenth ? 50 : 500;
    double const gap = 60;

    Clock total;
    Clock build;
    // Held by pointer so that the teardown can be timed by resetting it. The reference below, the
    // model and the boxes are not to be used after that.
    auto owner = std::make_unique<Extension::CManagerEditorZurn>(true);
    Extension::CManagerEditorZurn& editor = *owner;
    auto* model = new ERD::CModel();
    model->m_drawBorder = true;
    editor.SetNewDiagram(model, true);
    // Icons are registered before the rows exist, because a row's width includes its icon.
    for (char const* icon : kIcons)
        model->SetImage(icon, QStringLiteral(":/DiagramImages/%1_10.png").arg(icon));

    IManagerEditorUpdate* updates = editor.GetAs<IManagerEditorUpdate>();
    // With updating off, a box is not measured again for each row added to it.
    updates->EnableUpdate(false);
    std::vector<ERD::CRegion*> moduleBoxes;
    std::vector<ERD::CTable*> tables;
    // Counts up from 1 because the sign matters for field rows: a positive uid puts a row among
    // the table's own fields, zero or less among the derived ones.
    long uid = 1;
    for (int m = 0; m < modules; ++m)
    {
        auto* module = new ERD::CRegion(uid++);
        module->SetDiagramType(ERD::ObjectTypeModule);
        module->SetMovableBetweenParents(false);
        module->m_name = QStringLiteral("module_%1").arg(m + 1);
        model->AddChild(module);
        module->Init();
        moduleBoxes.push_back(module);
        for (int e = 0; e < perModule; ++e)
        {
            auto* table = new ERD::CTable(uid++);
            // The number is padded to three digits, as in Module1Entity001, so names in a module
            // have equal length.
            table->m_name = QStringLiteral("Module%1Entity%2").arg(m + 1).arg(e + 1, 3, 10, QLatin1Char('0'));
            module->AddChild(table);
            int order = 1;
            for (stField const& f : kFields)
            {
                auto* row = new ERD::CTableChildColumn(uid++);
                row->m_name = f.name;
                row->m_type = f.type;
                row->m_size = f.size;
                row->m_imageName = f.icon;
                table->AddChild(row);
                row->SetSortOrder(order++);
            }
            table->Init();
            tables.push_back(table);
        }
    }
    // The loop below reads measured sizes, so updating has to be on again before it.
    updates->EnableUpdate(true);

    // Lay the boxes out on each module's grid from their measured size.
    double cellWidth = 0;
    double cellHeight = 0;
    // The largest width and height become the cell for the whole grid, so no two boxes overlap.
    for (ERD::CTable* t : tables)
    {
        cellWidth = std::max(cellWidth, t->GetPtrRetrieveSize()->GetWidth());
        cellHeight = std::max(cellHeight, t->GetPtrRetrieveSize()->GetHeight());
    }
    // Ten cells have eleven gaps, one before each cell and one after the last.
    double const moduleWidth = columns * (cellWidth + gap) + gap;
    double const moduleHeight = rows * (cellHeight + gap) + gap;
    updates->EnableUpdate(false);
    for (int m = 0; m < modules; ++m)
    {
        moduleBoxes[m]->SetPosition(gap + m * (moduleWidth + gap), gap);
        moduleBoxes[m]->SetSize(moduleWidth, moduleHeight);
        // Positions count from the module's corner, so each module repeats the same ones. Entity
        // 23 goes to column 3 of row 2, both counted from 0.
        for (int e = 0; e < perModule; ++e)
            tables[m * perModule + e]->SetPosition(gap + (e % columns) * (cellWidth + gap),
                                                   gap + (e / columns) * (cellHeight + gap));
    }
    model->SetSize(gap + modules * (moduleWidth + gap), 2 * gap + moduleHeight);

    // Lines between grid neighbours, then between pairs of a fixed-seed generator.
    std::vector<std::pair<int, int>> pairs;
    // Modules form the inner loop, so the limit is spread over all four and is not used up by the
    // first. The size is checked before each pair is added, which keeps the count exact.
    for (int e = 0; static_cast<int>(pairs.size()) < neighbourLines && e < perModule; ++e)
        for (int m = 0; m < modules && static_cast<int>(pairs.size()) < neighbourLines; ++m)
        {
            int const i = m * perModule + e;
            // The last column has no right-hand neighbour: for entity 9, 9 % 10 + 1 is 10, and no
            // pair is made.
            if (e % columns + 1 < columns)
                pairs.emplace_back(i, i + 1);
            if (e + columns < perModule && static_cast<int>(pairs.size()) < neighbourLines)
                pairs.emplace_back(i, i + columns);
        }
    // The generator's sequence is fixed by the C++ standard, but the distribution's is not, so
    // another standard library may draw other pairs.
    std::mt19937 random(20261217);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(tables.size()) - 1);
    while (static_cast<int>(pairs.size()) < neighbourLines + randomLines)
    {
        int const a = pick(random);
        int const b = pick(random);
        // A draw of the same entity twice is dropped and drawn again. The same pair may come up
        // more than once.
        if (a != b)
            pairs.emplace_back(a, b);
    }
    int n = 0;
    for (auto const& [a, b] : pairs)
    {
        bool created = false;
        // Each pair brings a fresh uid, so repeated pairs still ask for separate lines.
        ERD::CForeignKeyRelation* line = model->FindOrCreateForeignKey(uid++, tables[a], tables[b], created);
        line->m_captionText = QStringLiteral("relation_%1").arg(++n);
        line->m_captionChanged = true;
        line->m_firstSymbol->m_symbolType = 3;
        line->m_secondSymbol->m_symbolType = 1;
        line->Init();
    }
    updates->EnableUpdate(true);
    build.Print("build");

    CSizeQuarto const* size = model->GetPtrRetrieveSize();
    std::printf("diagram    %.0f x %.0f units, %zu entities, %zu lines\n", size->GetWidth(), size->GetHeight(),
                tables.size(), pairs.size());

    Clock draw;
    // The path is all that CreateFileRenderer receives, so the extension has to follow the mode.
    QString const path = QDir(output).filePath(mode == "pdf" ? "erd-benchmark.pdf" : "erd-benchmark.png");
    std::unique_ptr<Extension::CManagerDrawQt> renderer(Extension::CreateFileRenderer(path));
    model->Draw(renderer.get());
    // Draw's result is not returned but read from the renderer afterwards.
    if (!renderer->IsSucceeded())
        return Fail(renderer->GetErrorText().toLocal8Bit().constData());
    draw.Print("draw");
    // Released before the teardown clock starts, so its cost shows in the total but not in the
    // teardown.
    renderer.reset();
    Clock teardown;
    owner.reset();
    teardown.Print("teardown");
    total.Print("total");

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes, hence the single division, while the file size below is
    // in bytes.
    std::printf("peak RSS   %.1f MB\n", usage.ru_maxrss / 1024.0);
    std::printf("file       %s, %.1f MB\n", path.toLocal8Bit().constData(), QFileInfo(path).size() / 1048576.0);

    bool ok = false;
    // With -ping, identify reads the picture's properties without decoding its pixels, so this
    // confirms format and dimensions, not the picture itself.
    QString const checked =
        mode == "pdf" ? Check("pdfinfo", {path}, ok) : Check("identify", {"-ping", "-format", "%m %w %h", path}, ok);
    // Of the pdfinfo output just the lines containing "Page" are printed, joined into one.
    std::printf("check      %s\n",
                (mode == "pdf" ? checked.section('\n', 0, -1).split('\n').filter("Page").join("; ") : checked)
                    .toLocal8Bit()
                    .constData());
    if (!ok)
        return Fail("the written file is not valid");
    return 0;
}
