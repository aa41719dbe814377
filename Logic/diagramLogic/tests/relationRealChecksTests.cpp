// The project of every kind checked with outside tools: its PDF text and title boxes, the line
// colours of its PNG, and the SQL of the many-to-many, collection-member and inherited-field
// queries run by sqlite3 on a dump of the store.
#include "Diagram/ERD/EmbeddedRelation.h"
#include "Diagram/ERD/ForeignKeyRelation.h"
#include "Diagram/ERD/InheritanceRelation.h"
#include "Diagram/ERD/Model.h"
#include "Diagram/ERD/Table.h"
#include "Diagram/ERD/TableChild.h"
#include "Diagram/ERD/TableGroup.h"
#include "Diagram/Extension/ManagerDrawImage.h"
#include "Diagram/Extension/ManagerDrawQtPdf.h"
#include "Diagram/Extension/ManagerEditorZurn.h"
#include "Logic/diagramLogic/diagramInitter.h"
#include "Logic/diagramLogic/diagramSerializerLoad.h"
#include "relationStore.h"

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace RelationChecksTest
{
using namespace DiagramLogicTest;
using Diagram::ERD::CTable;

// Written as 0xRRGGBB, the layout of a QImage pixel once its alpha byte is masked off, so the PNG
// test can compare the values directly. The test uses the list both ways: in a plain drawing these
// colours must be absent, in a varied one each sampled line's colour must be among them.
const unsigned kLineColours[] = {0xCDC32B, 0xF4931F, 0xB31F24, 0xC774AF, 0x8A54A2,
                                 0x2E63AF, 0x00B4D0, 0xA8A8A8, 0x0A783D, 0x61D351};

// Every kind in one project, the titles unique words of the drawing.
struct CEveryKindShop
{
    // The UIDs given here are the ones the tests look up later, such as 500 for "leads" and 900
    // for the collection member, so changing one means changing the expectations too. Links come
    // after the boxes because each takes its two ends as existing objects.
    explicit CEveryKindShop(CRelationStore& s)
    {
        shop = s.AddModule("Shop", nullptr, 10);
        area = s.AddRegion(shop, OrmModel::XRegion(), "Area", nullptr, 30);
        s.Flush();
        customer = s.AddEntity(shop, OrmModel::XRegion(), "Customer", nullptr, 100);
        team = s.AddEntity(shop, OrmModel::XRegion(), "Team", nullptr, 101);
        membership = s.AddEntity(shop, OrmModel::XRegion(), "Membership", nullptr, 102);
        vip = s.AddEntity(shop, OrmModel::XRegion(), "Vip", nullptr, 103);
        visitor = s.AddEntity(shop, area, "Visitor", nullptr, 104);
        address = s.AddEntity(shop, area, "Address", nullptr, 105);
        // These two fields, 2000 and 2001, are what the inherited-field query has to return for
        // each entity derived from Customer.
        s.AddField(customer, {"login", 2000, 1});
        s.AddField(customer, {"email", 2001, 2});
        s.AddField(membership, {"since", 2100, 1});
        addresses = s.AddCollection(shop, area, "Addresses", 200);
        s.AddComment(shop, area, "Remark", "Remember the milk", 300);
        // The namespace and local name are expected in the drawing as one title, Acme\Logger,
        // while the class and type appear as text lines of their own.
        s.AddUniversalObject(shop, OrmModel::XRegion(), "Logger", "Acme", "Service", "singleton", 400);
        s.AddAssociation(customer, team, "leads", 500, FlagTrue, FlagFalse, FlagTrue);
        s.AddAssociation(customer, address, "ships", 501, FlagFalse, FlagTrue, FlagFalse);
        s.AddAssociationCollection(customer, addresses, 600, FlagFalse, FlagTrue);
        s.AddEmbedded(team, address, 700, 1);
        s.AddEmbeddedCollection(team, addresses, 800, 0);
        s.AddCollectionEntity(addresses, address, 900);
        // Two entities derive from Customer, so its two fields are read 2 x 2 = 4 times by the
        // inherited-field query. Hiding the derived fields on inheritance 1001 does not lower that
        // count.
        s.Inherit(vip, customer, 1000);
        s.Inherit(visitor, customer, 1001)->SetVisHideDerived(true);
        // The order of the list matters: Customer becomes side 1101 and Team side 1102, which
        // gives the caption "Customer <--> Team".
        s.AddManyToMany(membership, {customer, team}, 1100, "joins");
        s.Flush();
    }
    OrmModel::XModule shop;
    OrmModel::XRegion area;
    OrmModel::XEntity customer, team, membership, vip, visitor, address;
    OrmModel::XCollection addresses;
};

// The project loaded into a model bound to the head-less editor, which owns it (the test
// program's environment provides the application).
struct CLoadedEveryKind
{
    // The store and the shop are already filled when this body runs, as members are initialised
    // first. The model is handed to the editor before it is initialised and loaded. Resetting the
    // trace just before the load drops the statements that built the shop, so the query test finds
    // the loader's SQL in it.
    explicit CLoadedEveryKind(bool varied)
    {
        editor.SetNewDiagram(model, false);
        Logic::CDiagramInitter().InitDiagram(*model);
        s.em.ResetTrace();
        Logic::stLoaderSettings settings;
        settings.m_bVariedRelationLineColors = varied;
        settings.m_bVariedInheritanceLineColors = varied;
        LoadProject(s, *model, settings);
    }
    // The declaration order is needed: the shop's constructor writes into the store, so the store
    // must come first. Destruction runs in reverse, so the editor goes before the shop and the
    // store. The model is a plain pointer that must not be deleted here.
    CRelationStore s{"diagramEveryKindChecks"};
    CEveryKindShop shop{s};
    Diagram::Extension::CManagerEditorZurn editor{true};
    Diagram::ERD::CModel* model = new Diagram::ERD::CModel();
};
} // namespace RelationChecksTest
using namespace RelationChecksTest;

// One drawn file is read twice, first as running text to find the captions and then as word boxes
// to compare positions.
TEST(DiagramEveryKindChecks, ThePdfListsEveryCaptionAndNoTwoTitlesOverlap)
{
    CLoadedEveryKind loaded(false);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("every.pdf");
    std::unique_ptr<Diagram::Extension::CManagerDrawQt> renderer(Diagram::Extension::CreateFileRenderer(path));
    loaded.model->Draw(renderer.get());
    ASSERT_TRUE(renderer->IsSucceeded()) << renderer->GetErrorText().toStdString();

    // The -raw option keeps the text in content stream order instead of rebuilding the page
    // layout, and the final dash sends it to standard output.
    const stToolRun text = RunTool("pdftotext", {"-raw", path, "-"});
    ASSERT_EQ(0, text.exitCode) << text.err.toStdString();
    // Runs of white space, line breaks included, become one space, so a caption of several words
    // is still found when it was wrapped, such as "Remember the" followed by "milk" on the next
    // line.
    const QString flat = QString(text.out).replace(QRegularExpression("\\s+"), " ");
    for (const char* expected : {"leads", "ships", "joins", "Address in Addresses", "Customer <--> Team",
                                 "Remember the milk", "Acme\\Logger", "class: Service", "type: singleton"})
        EXPECT_TRUE(flat.contains(expected)) << expected << "\n" << flat.toStdString();

    // The -bbox output gives coordinates word by word, which is why the titles looked up below
    // contain no spaces.
    const stToolRun boxes = RunTool("pdftotext", {"-bbox", path, "-"});
    ASSERT_EQ(0, boxes.exitCode) << boxes.err.toStdString();
    const TWordBoxes words = WordBoxes(boxes.out);
    // The titles of the boxes side by side in the module and in the region.
    const std::vector<std::vector<const char*>> siblings = {{"Customer", "Membership", "Vip", "Acme\\Logger", "Area"},
                                                            {"Visitor", "Remark", "Addresses"}};
    // A region lies inside its module, so its title is compared with the module's boxes and its
    // contents form a group of their own. Each title is checked against those before it in the
    // group: five titles give ten comparisons, three give three.
    for (const auto& group : siblings)
    {
        std::vector<Diagram::CRectangle> titles;
        for (const char* title : group)
        {
            auto it = words.find(title);
            // A missing title must end the test here, since the next line dereferences the
            // iterator. When a word occurs more than once, the first box found for it is used.
            ASSERT_NE(words.end(), it) << title;
            const Diagram::CRectangle r = it->second.front();
            for (const Diagram::CRectangle& other : titles)
                EXPECT_FALSE(Overlaps(r, other)) << title;
            titles.push_back(r);
        }
    }
}

TEST(DiagramEveryKindChecks, ThePngLinesTakeTheirStoredColours)
{
    // The plain run shows that the chromatic palette colours do not appear unless asked for. This
    // gives the varied run its meaning: a matching pixel there cannot come from the ordinary
    // drawing of boxes and text.
    for (bool varied : {false, true})
    {
        CLoadedEveryKind loaded(varied);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString path = folder.filePath("every.png");
        {
            // The inner block destroys the drawing object before the file is opened by the other
            // readers below.
            Diagram::Extension::CManagerDrawImage image(path, 1.0, Diagram::DrawTypeImage);
            loaded.model->Draw(&image);
            ASSERT_TRUE(image.IsSucceeded()) << image.GetErrorText().toStdString();
        }
        if (!varied)
        {
            // ImageMagick reduces the picture to one pixel for each distinct colour and prints
            // them as text, so a search in the output covers the whole image.
            const stToolRun colours = RunTool("convert", {path, "-unique-colors", "txt:-"});
            ASSERT_EQ(0, colours.exitCode) << colours.err.toStdString();
            // The palette's grey is also a shade of the smoothed black text: only its chromatic
            // colours tell a line apart.
            for (unsigned colour : kLineColours)
                if (colour != 0xA8A8A8)
                {
                    // Padding to six digits keeps leading zeros: 0x00B4D0 must be searched as
                    // #00B4D0, as #B4D0 would never match.
                    EXPECT_FALSE(colours.out.contains(QString("#%1").arg(colour, 6, 16, QChar('0')).toUpper()))
                        << std::hex << colour;
                }
            continue;
        }
        QImage image(path);
        ASSERT_FALSE(image.isNull());
        // The associations were created without a colour, so the expected value is read from the
        // store after the load. The first character is dropped and the rest parsed as hexadecimal:
        // "#F4931F" gives 0xF4931F. A NULL colour or a missing row makes substr or stoul throw,
        // which fails the test.
        auto stored = [&](const char* table, long uid) {
            const std::string text =
                Cell(loaded.s, std::string("SELECT visColor FROM ") + table + " WHERE uid = " + std::to_string(uid));
            return static_cast<unsigned>(std::stoul(text.substr(1), nullptr, 16));
        };
        // Each pair holds the UID of the drawn line and its expected colour. The many-to-many line
        // is found under its first side, 1101, while its colour is stored with the association,
        // 1100.
        const std::pair<long, unsigned> lines[] = {{500, stored("Association", 500)},
                                                   {501, stored("Association", 501)},
                                                   {600, stored("AssociationCollection", 600)},
                                                   {700, stored("Embedded", 700)},
                                                   {800, stored("EmbeddedCollection", 800)},
                                                   {1000, stored("InheritanceChild", 1000)},
                                                   {1101, stored("ManyToManyAssociation", 1100)}};
        std::set<unsigned> seen;
        for (const auto& line : lines)
        {
            // The cast gives null both for an unknown UID and for an object that is no single
            // line, so the assertion covers both.
            auto* relation = dynamic_cast<Diagram::CObjectRelationSingle*>(loaded.model->GetObjectByUID(line.first));
            ASSERT_NE(relation, nullptr) << line.first;
            seen.insert(line.second);
            // Points along the line's segments, clear of its ends and caption; some must be the colour.
            int hits = 0, samples = 0;
            for (const auto& segment : relation->GetSegments())
                for (double f : {0.2, 0.3, 0.7, 0.8})
                {
                    // The model's coordinates are used as pixel positions without scaling, which
                    // fits the factor 1.0 given to the drawing. For a segment from x = 100 to x =
                    // 200 the samples lie at 120, 130, 170 and 180.
                    const double x = segment.first.x + (segment.second.x - segment.first.x) * f;
                    const double y = segment.first.y + (segment.second.y - segment.first.y) * f;
                    // The 3 x 3 neighbourhood allows for the truncation to whole pixels and for
                    // smoothed edges, giving up to 36 samples a segment.
                    for (int dx = -1; dx <= 1; ++dx)
                        for (int dy = -1; dy <= 1; ++dy)
                        {
                            const QPoint p(int(x) + dx, int(y) + dy);
                            if (!image.rect().contains(p))
                                continue;
                            ++samples;
                            // The mask removes the alpha byte, which the stored colour lacks.
                            hits += (image.pixel(p) & 0xFFFFFF) == line.second ? 1 : 0;
                        }
                }
            // Checked apart from the hits, so that a line without segments or wholly outside the
            // image is told from one drawn in the wrong colour.
            EXPECT_GT(samples, 0) << line.first;
            EXPECT_GT(hits, 0) << line.first << " " << std::hex << line.second;
        }
        // Varied colours are palette colours, one per line.
        for (unsigned colour : seen)
            EXPECT_NE(std::end(kLineColours), std::find(std::begin(kLineColours), std::end(kLineColours), colour));
        // The set merges equal colours, so seven entries for seven lines prove that no two share
        // one.
        EXPECT_EQ(7u, seen.size());
    }
}

TEST(DiagramEveryKindChecks, TheCapturedQueriesReadTheSameRowsFromADump)
{
    CLoadedEveryKind loaded(false);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string dump = loaded.s.CopyInto(folder, "store.db");
    // The statement goes in through standard input with its closing semicolon. The exit code is
    // checked with EXPECT because ASSERT returns without a value, which a lambda with a result
    // does not allow. A query without rows gives an empty list, as sqlite3 then prints no header.
    auto run = [&](const std::string& sql) {
        const stToolRun result =
            RunTool("sqlite3", {"-batch", "-header", "-separator", "|", QString::fromStdString(dump)},
                    QByteArray::fromStdString(sql + ";\n"));
        EXPECT_EQ(0, result.exitCode) << sql << "\n" << result.err.toStdString();
        return result.out.split('\n', Qt::SkipEmptyParts);
    };
    // Picks one column by its header name, so the order of the selected columns does not matter.
    // An unknown name gives "?" for each row, which makes the comparison fail visibly instead of
    // reading a wrong column.
    auto column = [](const QStringList& lines, const char* name) {
        std::vector<std::string> values;
        if (lines.isEmpty())
            return values;
        const int index = lines[0].split('|').indexOf(name);
        for (int i = 1; i < lines.size(); ++i)
            values.push_back(index < 0 ? "?" : lines[i].split('|')[index].toStdString());
        return values;
    };
    std::set<std::string> checked;
    for (const std::string& statement : loaded.s.em.Statements())
    {
        // Keeps the object queries of the load, recognised by their uid alias, and skips other
        // traced statements.
        if (statement.compare(0, 6, "SELECT") != 0 || statement.find(" AS uid") == std::string::npos)
            continue;
        const std::string table = MainTableOf(statement);
        // The inherited fields are read from the inheritances, with the inheritance's uid.
        const bool inherited = table == "InheritanceChild" && statement.find("icUid") != std::string::npos;
        const std::string kind = inherited ? "InheritedField" : table;
        // The first statement of each kind is run; repeats and other tables are passed over.
        if (checked.count(kind) || (kind != "ManyToManyAssociation" && kind != "CollectionEntity" && !inherited))
            continue;
        checked.insert(kind);
        const QStringList lines = run(statement);
        if (kind == "ManyToManyAssociation")
        {
            EXPECT_EQ(std::vector<std::string>{"1100"}, column(lines, "uid"));
            // The row's text is the side names in side order.
            const std::vector<std::string> expected =
                column(run("SELECT (SELECT group_concat(n, ' <--> ') FROM (SELECT e.localName AS n FROM "
                           "ManyToManyAssociationEntity s JOIN Entity e ON e.id = s.destinationEntity_id WHERE "
                           "s.manyToManyAssociation_id = a.id ORDER BY s.id)) AS caption FROM ManyToManyAssociation a"),
                       "caption");
            // The expected caption is built by a separate query over the sides, then compared with
            // both the loader's SQL and the name of the loaded table row.
            EXPECT_EQ(expected, column(lines, "caption"));
            auto* row = Find<Diagram::ERD::CTableChildManyToManyRelation>(*loaded.model, 1100);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(expected, std::vector<std::string>{row->m_name.toStdString()});
        }
        else if (kind == "CollectionEntity")
        {
            EXPECT_EQ(std::vector<std::string>{"900"}, column(lines, "uid"));
            EXPECT_EQ(std::vector<std::string>{"Address in Addresses"}, column(lines, "caption"));
        }
        else
        {
            // Both fields of the base, once through each inheritance.
            std::vector<std::string> uids = column(lines, "uid");
            // Sorted because the check is about which fields come back and how often, not about
            // their order.
            std::sort(uids.begin(), uids.end());
            EXPECT_EQ((std::vector<std::string>{"2000", "2000", "2001", "2001"}), uids) << statement;
        }
    }
    // Without this count, a kind whose query was never captured would pass unnoticed, as its
    // checks sit inside the loop.
    EXPECT_EQ(3u, checked.size());
}
