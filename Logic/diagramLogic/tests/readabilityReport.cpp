// Not a test: the laid-out diagram of a project file as the readability benchmark measures it. For
// VK_READABILITY_REPORT ("PROJECT=OUTPUT") the project is loaded and laid out as the export does,
// its lines routed by one drawing, and OUTPUT gets a JSON document of the model's size, the boxes
// (tables and collections, with their names and rows), the regions and modules with their caption
// tabs, the comments, and every relation line with its end boxes, its route's segments and its
// caption rectangles, all in model coordinates. Run with --gtest_also_run_disabled_tests
// --gtest_filter='*ReadabilityReport*'.
#include "Logic/diagramLogic/tests/projectFileLoad.h"
#include "Logic/xmlSerialization/projectLoader/tests/loaderTestSupport.h"

#include "Diagram/ERD/Collection.h"
#include "Diagram/ERD/CollectionRelation.h"
#include "Diagram/ERD/Comment.h"
#include "Diagram/ERD/Common.h"
#include "Diagram/ERD/EmbeddedRelation.h"
#include "Diagram/ERD/ForeignKeyRelation.h"
#include "Diagram/ERD/InheritanceRelation.h"
#include "Diagram/ERD/Model.h"
#include "Diagram/ERD/Region.h"
#include "Diagram/ERD/Style.h"
#include "Diagram/ERD/Table.h"
#include "Diagram/ERD/TableChild.h"
#include "Diagram/Extension/ManagerDrawImage.h"
#include "Diagram/Extension/ManagerEditorZurn.h"
#include "Logic/diagramLogic/diagramGroupInitter.h"
#include "Logic/diagramLogic/diagramInitter.h"
#include "Logic/diagramLogic/diagramSerializerLoad.h"
#include "testing/vkQtTestApplication.h"
#include "testing/vkTestExceptions.h"

#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace ReadabilityReport
{
const ::testing::Environment* const g_reportGui = VkTest::AddQtApplication<QGuiApplication>("diagramLogic_tests", true);

// A JSON string literal.
std::string Quoted(const QString& text)
{
    std::string out = "\"";
    for (const char c : text.toStdString())
    {
        if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else if (static_cast<unsigned char>(c) < 0x20)
        {
            char escaped[8];
            std::snprintf(escaped, sizeof(escaped), "\\u%04x", c);
            out += escaped;
        }
        else
            out += c;
    }
    return out + "\"";
}

std::string Box(const Diagram::CRectangle& r)
{
    std::ostringstream out;
    out << "[" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "]";
    return out.str();
}

// What the report lists, in the order of a walk over the areas.
struct stDiagram
{
    std::map<const Diagram::CObject*, size_t> boxIndex;
    std::vector<std::string> boxes, frames, comments;
};

std::string Rows(Diagram::ERD::CTable& table)
{
    std::string rows;
    for (int g = 0; g < 3; ++g)
        if (Diagram::ERD::CTableGroup* group = table.GetGroup(g))
            if (group->m_shown)
                for (const auto& entry : group->m_setSorted)
                    rows += (rows.empty() ? "" : ", ") + Quoted(entry.second->GetDrawText());
    return "[" + rows + "]";
}

void Walk(Diagram::CObject* parent, stDiagram& out)
{
    std::vector<Diagram::CObject*> children;
    if (auto* model = dynamic_cast<Diagram::CDiagram*>(parent))
        for (auto* child : model->GetAreas().GetChildren())
            children.push_back(child);
    else if (auto* region = dynamic_cast<Diagram::ERD::CRegion*>(parent))
        for (auto* child : region->GetChildren())
            children.push_back(child);
    for (Diagram::CObject* child : children)
    {
        if (auto* table = dynamic_cast<Diagram::ERD::CTable*>(child))
        {
            out.boxIndex[table] = out.boxes.size();
            out.boxes.push_back("{\"kind\": \"table\", \"name\": " + Quoted(table->m_name) + ", \"box\": " +
                                Box(table->GetRectangleAbsolute()) + ", \"rows\": " + Rows(*table) + "}");
        }
        else if (auto* collection = dynamic_cast<Diagram::ERD::CCollection*>(child))
        {
            out.boxIndex[collection] = out.boxes.size();
            out.boxes.push_back("{\"kind\": \"collection\", \"name\": " + Quoted(collection->m_name) +
                                ", \"box\": " + Box(collection->GetRectangleAbsolute()) + ", \"rows\": []}");
        }
        else if (auto* region = dynamic_cast<Diagram::ERD::CRegion*>(child))
        {
            // The caption tab as the region draws it: its name in bold, 4 units of margin a side.
            const Diagram::CRectangle r = region->GetRectangleAbsolute();
            Diagram::CSize text;
            double width = r.GetWidth();
            if (Diagram::ERD::MeasureText(region, true, region->m_name, Diagram::ERD::g_fontRegion, 9.0,
                                          Diagram::FontStyleBold, text))
                width = std::min(text.width + 8.0, r.GetWidth());
            out.frames.push_back("{\"name\": " + Quoted(region->m_name) + ", \"box\": " + Box(r) + ", \"caption\": " +
                                 Box(Diagram::CRectangle(r.left, r.top, r.left + width, r.top + 16.0)) + "}");
            Walk(region, out);
        }
        else if (auto* comment = dynamic_cast<Diagram::ERD::CComment*>(child))
            out.comments.push_back("{\"name\": " + Quoted(comment->m_name) +
                                   ", \"box\": " + Box(comment->GetRectangleAbsolute()) + "}");
    }
}

// A relation line of one family: its ends, its route and its captions; false for another family.
template <class Line>
bool Relation(Diagram::CObjectRelation* relation, const char* kind, const stDiagram& diagram, std::string& out)
{
    auto* line = dynamic_cast<Line*>(relation);
    if (!line)
        return false;
    auto End = [&](Diagram::CObjectRelationConnection* connection) {
        const Diagram::CObject* area = connection ? connection->GetArea() : nullptr;
        const auto found = diagram.boxIndex.find(area);
        return found == diagram.boxIndex.end() ? std::string("-1") : std::to_string(found->second);
    };
    std::ostringstream text;
    text << "{\"kind\": \"" << kind << "\", \"ends\": [" << End(line->GetFirstConnection()) << ", "
         << End(line->GetSecondConnection()) << "], \"text\": " << Quoted(line->m_captionText) << ", \"segments\": [";
    bool first = true;
    for (const auto& segment : line->GetSegments())
    {
        text << (first ? "" : ", ") << "[" << segment.first.x << ", " << segment.first.y << ", " << segment.second.x
             << ", " << segment.second.y << "]";
        first = false;
    }
    text << "], \"captions\": [";
    first = true;
    // A caption left out for want of a free place is not drawn.
    for (auto* caption :
         {line->m_captionLeftOut ? nullptr : line->m_caption, line->m_splitCaptionFirst, line->m_splitCaptionSecond})
        if (caption)
        {
            text << (first ? "" : ", ") << Box(caption->GetRectangleAbsolute());
            first = false;
        }
    text << "]}";
    out = text.str();
    return true;
}
} // namespace ReadabilityReport
using namespace ReadabilityReport;

TEST(DiagramReadabilityReport, DISABLED_Report)
{
    const char* request = std::getenv("VK_READABILITY_REPORT");
    ASSERT_NE(nullptr, request) << "VK_READABILITY_REPORT=PROJECT=OUTPUT";
    const std::string text(request);
    const size_t split = text.rfind('=');
    ASSERT_NE(std::string::npos, split);
    LoaderTest::CLoaderStore s("diagramReadabilityReport");
    OrmModel::XProject project = DiagramLogicTest::LoadProjectFile(s, text.substr(0, split));
    ASSERT_FALSE(project.IsEmpty());

    // Loaded as the export loads it.
    auto* model = new Diagram::ERD::CModel();
    Diagram::Extension::CManagerEditorZurn editor(true);
    editor.SetNewDiagram(model, true);
    Logic::CDiagramInitter().InitDiagram(*model);
    Logic::stLoaderSettings settings;
    settings.m_bReadOnly = true;
    settings.m_bVariedRelationLineColors = true;
    settings.m_bVariedInheritanceLineColors = true;
    ASSERT_EQ("<no exception>", VkTest::MessageOf([&] {
                  Logic::CDiagramSerializerLoad load(*model, s.manager, settings);
                  load.LoadFromProjectById(static_cast<long>(project->GetId()));
              }));

    // The lines find their routes when they are drawn: once, into a small picture.
    QImage picture;
    Diagram::Extension::CManagerDrawImage renderer(&picture, Diagram::CSize(256, 256), Diagram::DrawTypeImage);
    model->Draw(&renderer);
    ASSERT_TRUE(renderer.IsSucceeded()) << renderer.GetErrorText().toStdString();

    stDiagram diagram;
    Walk(model, diagram);
    std::vector<std::string> relations;
    for (auto* relation : model->GetRelations().GetChildren())
    {
        std::string line;
        if (Relation<Diagram::ERD::CForeignKeyRelation>(relation, "foreign key", diagram, line) ||
            Relation<Diagram::ERD::CInheritanceRelation>(relation, "inheritance", diagram, line) ||
            Relation<Diagram::ERD::CEmbeddedRelation>(relation, "embedded", diagram, line) ||
            Relation<Diagram::ERD::CCollectionRelation>(relation, "collection", diagram, line))
            relations.push_back(line);
    }
    auto List = [](const std::vector<std::string>& items) {
        std::string out;
        for (const std::string& item : items)
            out += (out.empty() ? "\n  " : ",\n  ") + item;
        return "[" + out + "]";
    };
    const Diagram::CSizeQuarto& size = *model->GetPtrRetrieveSize();
    std::ofstream output(text.substr(split + 1));
    output << "{\"width\": " << size.GetWidth() << ", \"height\": " << size.GetHeight()
           << ",\n\"boxes\": " << List(diagram.boxes) << ",\n\"frames\": " << List(diagram.frames)
           << ",\n\"comments\": " << List(diagram.comments) << ",\n\"relations\": " << List(relations) << "}\n";
    ASSERT_TRUE(output.good()) << text.substr(split + 1);
}
