/*
 * Registers the field-row icons on a diagram model and hands out colours, either fixed defaults or
 * the next entry of one of two cyclic palettes. Both palettes keep a process-wide counter in a
 * function static, so models loaded one after another continue the same sequence. SeedFromModel
 * therefore has to run before a model's first palette colour if its colours are to be repeatable.
 * The fixed defaults touch no counter.
 */
#include "Logic/diagramLogic/diagramInitter.h"

#include "Diagram/ERD/Model.h"
#include "Diagram/ERD/Resources.h"
#include "vkCore/vkString/qtText.h"
#include "vkCore/vkString/vkString.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <mutex>

namespace
{
// The icons of every kind of field row; the rows of inherited fields have theirs last.
const char* const g_diagramImageNames[] = {"fieldNotNull",         "fieldNullable",       "fieldForeignNotNull",
                                           "fieldForeignNullable", "primaryKeyNotNull",   "primaryKeyNullable",
                                           "manyToMany",           "fieldUniqueNotNull",  "fieldUniqueNullable",
                                           "fieldDerivedNotNull",  "fieldDerivedNullable"};

// Builds a Qt resource path. Name "primaryKeyNotNull" with a null suffix, folder "DiagramImages"
// and size 10 gives ":/DiagramImages/primaryKeyNotNull_10.png"; a suffix "x" would add "_x" before
// "_10".
XString BuildImagePath(const XString& name, const XString& suffix, const XString& folder, int size)
{
    XString path(String::CSmartStringFormat::FromFormat(":/%ts/", folder));
    path += name;
    if (!suffix.IsNullOrEmpty())
        path += XString(String::CSmartStringFormat::FromFormat("_%ts", suffix));
    path += XString(String::CSmartStringFormat::FromFormat("_%d.png", size));
    return path;
}

// Palette entry after the counter's value; the counter starts at an entry drawn from the model
// (SeedFromModel), so that one model gets the same colours in every run.
QColor NextOfPalette(int& counter, const QRgb* palette, int count)
{
    const int current = counter;
    // With count 6 a counter of 5 becomes 0 and entry 0 is returned, so the palette wraps. The
    // entry a counter is seeded with is returned last in the first round, since the step comes
    // before the read.
    counter = (current + 1) % count;
    return QColor(palette[(current + 1) % count]);
}

// The palette lengths 6 and 10 are repeated as plain numbers in the counters, the getters and
// SeedFromModel; they must change together with these tables, or an index could run past the end.
const QRgb g_backgroundPalette[] = {0xFEFCE8, 0xFEEFE3, 0xFDEBEF, 0xEAE4F1, 0xE7F5FD, 0xE7F3E7};
const QRgb g_linePalette[] = {0xCDC32B, 0xF4931F, 0xB31F24, 0xC774AF, 0x8A54A2,
                              0x2E63AF, 0x00B4D0, 0xA8A8A8, 0x0A783D, 0x61D351};

// FNV-1a over the bytes of a text: the same on every machine and in every run.
std::uint32_t TextHash(const char* text)
{
    std::uint32_t hash = 2166136261u;
    // Reading the bytes as unsigned keeps values above 127 from being sign-extended, which would
    // make the hash depend on the platform's char type. A null text gives the same hash as an
    // empty one.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); p && *p; ++p)
        hash = (hash ^ *p) * 16777619u;
    return hash;
}

int& BackgroundCounter()
{
    static int counter = static_cast<int>(TextHash("") % 6);
    return counter;
}

int& LineCounter()
{
    static int counter = static_cast<int>((TextHash("") >> 8) % 10);
    return counter;
}

std::atomic<bool> g_randSeeded(false);
} // namespace

namespace Logic
{

void CDiagramInitter::InitDiagram(Diagram::ERD::CModel& model)
{
    // The row images are compiled into the diagram library; they are registered with Qt once.
    static std::once_flag resources;
    std::call_once(resources, [] { Diagram::ERD::InitResources(); });

    Diagram::IObjectDiagram* diagram = model.GetAs<Diagram::IObjectDiagram>();
    // A model without this interface gets no images and raises no error.
    if (!diagram)
        return;
    for (const char* name : g_diagramImageNames)
    {
        const XString path = BuildImagePath(XString(name), String::NullString(), XString("DiagramImages"), 10);
        diagram->SetImage(String::ToQtKeepNull(XString(name)), String::ToQtKeepNull(path));
    }
}

QColor CDiagramColorGenerator::GetRandomBackgroundColor()
{
    return NextOfPalette(BackgroundCounter(), g_backgroundPalette, 6);
}

QColor CDiagramColorGenerator::GetAssociationLineColor(bool useColors)
{
    // The fixed grey leaves the counter alone, so switching colours off does not shift the
    // sequence for later lines.
    if (!useColors)
        return QColor(0x96, 0x96, 0x96);
    return NextOfPalette(LineCounter(), g_linePalette, 10);
}

QColor CDiagramColorGenerator::GetEmbeddedLineColor(bool useColors)
{
    // An embedded line drawn between two associations takes the palette entry the second
    // association would have had.
    return GetAssociationLineColor(useColors);
}

QColor CDiagramColorGenerator::GetDefaultEntityBackgroundColor()
{
    return QColor(0xFF, 0xFF, 0xFF);
}

QColor CDiagramColorGenerator::GetDefaultEntityHeaderColor()
{
    return QColor(0xD2, 0xD2, 0xD2);
}

QColor CDiagramColorGenerator::GetDefaultCommentTextColor()
{
    return QColor(0x00, 0x00, 0x00);
}

QColor CDiagramColorGenerator::GetDefaultCommentBackgroundColor()
{
    return QColor(0xFF, 0xFF, 0xE0);
}

QColor CDiagramColorGenerator::GetDefaultUniversalObjectTextColor()
{
    return QColor(0x00, 0x00, 0x00);
}

QColor CDiagramColorGenerator::GetDefaultUniversalObjectBackgroundColor()
{
    return QColor(0xFF, 0x82, 0x0E);
}

QColor CDiagramColorGenerator::GetDefaultCollectionBackgroundColor()
{
    return QColor(0xE1, 0xE1, 0xE1);
}

QColor CDiagramColorGenerator::GetDefaultCollectionLineColor()
{
    return QColor(0x96, 0x96, 0x96);
}

QColor CDiagramColorGenerator::GetDefaultModuleColor()
{
    return QColor(0xFE, 0xEF, 0xE3);
}

QColor CDiagramColorGenerator::GetDefaultRegionColor()
{
    return QColor(0xEA, 0xE5, 0xFF);
}

void CDiagramColorGenerator::SeedFromModel(const XString& name)
{
    const std::uint32_t hash = TextHash(name.IsNull() ? "" : name.GetString());
    // A hash of 2600 sets the background counter to 2600 % 6 = 2 and the line counter to (2600 >>
    // 8) % 10 = 0. The next colours are then entry 3, 0xEAE4F1, and entry 1, 0xF4931F.
    BackgroundCounter() = static_cast<int>(hash % 6);
    LineCounter() = static_cast<int>((hash >> 8) % 10);
}

void CDiagramColorGenerator::InitRand()
{
    bool expected = false;
    // The exchange succeeds for one caller only, so concurrent first calls still seed once. The
    // palettes do not draw from this generator.
    if (g_randSeeded.compare_exchange_strong(expected, true))
        std::srand(static_cast<unsigned>(std::time(nullptr)));
}

} // namespace Logic
