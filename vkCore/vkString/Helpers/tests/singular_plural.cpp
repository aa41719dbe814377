#include "vkCore/vkString/Helpers/StringSingularPluralHelper.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include "testing/vkTestStrings.h"

using String::CStringSingularPluralHelper;

namespace
{
using VkTest::S;

std::string Plural(const char* word)
{
    return S(CStringSingularPluralHelper::MakeEnglishPlural(XString(word)));
}

std::string Singular(const char* word)
{
    return S(CStringSingularPluralHelper::MakeEnglishSingular(XString(word)));
}

using VkTest::Null;
} // namespace

TEST(SingularPlural, PluralRulesInOrder)
{
    const std::pair<const char*, const char*> cases[] = {
        {"bus", "buses"},
        {"quiz", "quizzes"},
        {"mouse", "mice"},
        {"matrix", "matrices"},
        {"wife", "wives"},
        {"half", "halves"},
        {"city", "cities"},
        {"day", "days"},
        {"box", "boxes"},
        {"status", "statuses"},
        {"Status", "Statuses"},
        {"ox", "oxen"},
        {"person", "people"},
        {"Person", "People"},
        {"PERSON", "People"},
        {"man", "men"},
        {"woman", "women"},
        {"octopus", "octopuses"},
        {"cactus", "cacti"},
        {"analysis", "analyses"},
        {"newsletter", "newsletters"},
        {"potato", "potatoes"},
        {"index", "indices"},
        {"crisis", "crises"},
        {"alias", "aliases"},
        {"query", "queries"},
        {"medium", "media"},
        {"hive", "hives"},
        {"child", "children"},
        {"foot", "feet"},
        {"users", "users"},
        {"category", "categories"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, Plural(c.first)) << c.first;
}

TEST(SingularPlural, UninflectedWordsStay)
{
    for (const char* word : {"Sheep", "goldfish", "news", "people", "police", "data", "Yengeese", "Japanese",
                             "equipment", "sea bass", "multimedia"})
        EXPECT_EQ(word, Plural(word)) << word;
    for (const char* word : {"Sheep", "goldfish", "news", "Yengeese", "Japanese", "glass", "pants", "clothes"})
        EXPECT_EQ(word, Singular(word)) << word;
}

TEST(SingularPlural, SingularRulesInOrder)
{
    const std::pair<const char*, const char*> cases[] = {
        {"categories", "category"},
        {"addresses", "address"},
        {"users", "user"},
        {"people", "person"},
        {"axes", "axe"},
        {"status", "status"},
        {"statuses", "status"},
        {"glass", "glass"},
        {"menus", "menu"},
        {"children", "child"},
        {"boxes", "box"},
        {"mice", "mouse"},
        {"matrices", "matrix"},
        {"indices", "index"},
        {"quizzes", "quiz"},
        {"oxen", "ox"},
        {"wives", "wife"},
        {"halves", "half"},
        {"movies", "movie"},
        {"series", "series"},
        {"criteria", "criterion"},
        {"media", "medium"},
        {"analyses", "analysis"},
        {"cacti", "cactus"},
        {"waves", "wave"},
        {"Users", "User"},
        {"buses", "bus"},
        {"heroes", "hero"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, Singular(c.first)) << c.first;
}

TEST(SingularPlural, NullEmptyAndMultiword)
{
    EXPECT_EQ("", Plural(""));
    EXPECT_FALSE(CStringSingularPluralHelper::MakeEnglishPlural(Null()).IsNull());
    EXPECT_FALSE(CStringSingularPluralHelper::MakeEnglishSingular(Null()).IsNull());

    typedef CStringSingularPluralHelper H;
    EXPECT_EQ("OrderItems", S(H::MakeEnglishPluralMultiword(XString("OrderItem"), H::WordFormCamelCase)));
    EXPECT_EQ("order_items", S(H::MakeEnglishPluralMultiword(XString("order_item"), H::WordFormUnderline)));
    EXPECT_EQ("order_category", S(H::MakeEnglishSingluarMultiword(XString("order_categories"), H::WordFormUnderline)));
    EXPECT_EQ("OrderCategory", S(H::MakeEnglishSingluarMultiword(XString("OrderCategories"), H::WordFormCamelCase)));
    EXPECT_EQ("XMLFiles", S(H::MakeEnglishPluralMultiword(XString("XMLFile"), H::WordFormCamelCase)));
    EXPECT_EQ("a_b_people", S(H::MakeEnglishPluralMultiword(XString("_a__b_person"), H::WordFormUnderline)));
    EXPECT_TRUE(H::MakeEnglishPluralMultiword(Null(), H::WordFormUnderline).IsNull());
    EXPECT_EQ("", S(H::MakeEnglishSingluarMultiword(XString(""), H::WordFormCamelCase)));
    // A name without words is not inflected.
    EXPECT_EQ("___", S(H::MakeEnglishPluralMultiword(XString("___"), H::WordFormUnderline)));
}

TEST(SingularPlural, OldPluralByLastLetter)
{
    typedef CStringSingularPluralHelper H;
    const std::pair<const char*, const char*> cases[] = {
        {"leaf", "leaves"}, {"fox", "foxes"}, {"key", "keys"},    {"party", "parties"}, {"DAY", "DAYs"},
        {"f", "ves"},       {"y", "ies"},     {"path", "pathes"}, {"table", "tables"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, S(H::MakeEnglishPluralOld(XString(c.first)))) << c.first;
    EXPECT_TRUE(H::MakeEnglishPluralOld(Null()).IsNull());
    EXPECT_EQ("", S(H::MakeEnglishPluralOld(XString(""))));
}

TEST(SingularPlural, JoinStrings)
{
    vkListString words{XString("a"), XString("b"), XString("c")};
    EXPECT_EQ("a, b, c", S(String::JoinStrings(words.begin(), words.end(), XString(", "), XString("-"))));
    EXPECT_EQ("a", S(String::JoinStrings(words.begin(), std::next(words.begin()), XString(", "), XString("-"))));
    EXPECT_EQ("-", S(String::JoinStrings(words.begin(), words.begin(), XString(", "), XString("-"))));
}

TEST(SingularPlural, ConcurrentFirstUse)
{
    std::vector<std::thread> threads;
    std::vector<std::string> results(8);
    for (size_t i = 0; i < results.size(); ++i)
        threads.emplace_back([&results, i] { results[i] = Plural("category") + Singular("addresses"); });
    for (std::thread& thread : threads)
        thread.join();
    for (const std::string& result : results)
        EXPECT_EQ("categoriesaddress", result);
}

// Common table names checked against Doctrine's inflector (php-doctrine-inflector) when php is
// installed. The two rule sets agree on regular words; the listed differences come from this
// system's own rule tables.
TEST(SingularPlural, AgreesWithDoctrineInflector)
{
    const char* const tables[] = {
        "users",      "categories",  "addresses",   "people",    "children",   "statuses",    "boxes",
        "orders",     "products",    "customers",   "invoices",  "payments",   "companies",   "countries",
        "cities",     "employees",   "departments", "projects",  "tasks",      "comments",    "posts",
        "tags",       "articles",    "images",      "files",     "messages",   "roles",       "permissions",
        "groups",     "accounts",    "sessions",    "logs",      "settings",   "phones",      "emails",
        "notes",      "events",      "tickets",     "shipments", "suppliers",  "warehouses",  "prices",
        "currencies", "taxes",       "discounts",   "reviews",   "ratings",    "menus",       "pages",
        "items",      "entries",     "queries",     "histories", "activities", "attachments", "buses",
        "aliases",    "quizzes",     "matrices",    "analyses",  "wives",      "leaves",      "heroes",
        "potatoes",   "mice",        "women",       "men",       "teeth",      "feet",        "criteria",
        "media",      "news",        "series",      "species",   "data",       "sheep",       "movies",
        "days",       "keys",        "boys",        "bonuses",   "viruses",    "indices",     "vertices",
        "knives",     "halves",      "axes",        "cookies",   "curves",     "caches",      "foes",
        "campuses",   "octopuses",   "cacti",       "thieves",   "niches",     "sexes",       "moves",
        "demos",      "zombies",     "shoes",       "drives",    "archives",   "objectives",  "databases",
        "responses",  "purchases",   "courses",     "houses",    "classes",    "processes",   "businesses",
        "services",   "devices",     "licenses",    "phases",    "bases",      "schemas",     "metadata",
        "feedback",   "information", "equipment",   "staff",     "waves",      "hoaxes",      "emphases",
        "diagnoses",  "theses",      "crises",      "lives",
    };
    // (word, direction, ours, Doctrine's): the differences the rule tables make.
    const std::set<std::string> expectedDifferences = {
        // Doctrine keeps these uninflected; the tables here have no such entries, so the rules apply.
        "feedback plural feedbacks feedback",
        "metadata plural metadatas metadata",
        "metadata singular metadatum metadata",
        // Doctrine has the irregular zombie/zombies; here "ies" after a consonant gives "y".
        "zombies singular zomby zombie",
    };

    // php is run directly (no shell); the words go to it as arguments.
    const auto runPhp = [](const QStringList& arguments, std::string& output) {
        const QString php = QStandardPaths::findExecutable(QStringLiteral("php"));
        if (php.isEmpty())
            return false;
        QProcess process;
        process.start(php, arguments);
        if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
            return false;
        output = process.readAllStandardOutput().toStdString();
        return process.exitCode() == 0;
    };
    std::string probe;
    const bool available =
        runPhp({QStringLiteral("-r"),
                QStringLiteral("require \"/usr/share/php/Doctrine/Inflector/autoload.php\"; echo \"ok\";")},
               probe) &&
        probe == "ok";
    if (!available)
        GTEST_SKIP() << "php-cli with php-doctrine-inflector is not installed";

    // The words are fixed literals of this test; each line of output: word, singular, plural.
    QStringList arguments = {QStringLiteral("-r"),
                             QStringLiteral("require \"/usr/share/php/Doctrine/Inflector/autoload.php\";"
                                            "$i = Doctrine\\Inflector\\InflectorFactory::create()->build();"
                                            "foreach (array_slice($argv, 1) as $w) { $s = $i->singularize($w);"
                                            " echo $w, \"\\t\", $s, \"\\t\", $i->pluralize($s), \"\\n\"; }"),
                             QStringLiteral("--")};
    for (const char* table : tables)
        arguments << QString::fromUtf8(table);
    std::string output;
    ASSERT_TRUE(runPhp(arguments, output));
    std::map<std::string, std::pair<std::string, std::string>> doctrine;
    std::istringstream lines(output);
    std::string text;
    while (std::getline(lines, text))
    {
        const size_t first = text.find('\t');
        const size_t second = text.find('\t', first + 1);
        ASSERT_NE(std::string::npos, second) << text;
        doctrine[text.substr(0, first)] = {text.substr(first + 1, second - first - 1), text.substr(second + 1)};
    }
    ASSERT_EQ(sizeof(tables) / sizeof(tables[0]), doctrine.size());

    std::set<std::string> differences;
    for (const char* table : tables)
    {
        const auto& theirs = doctrine[table];
        const std::string singular = Singular(table);
        if (singular != theirs.first)
            differences.insert(std::string(table) + " singular " + singular + " " + theirs.first);
        const std::string plural = Plural(theirs.first.c_str());
        if (plural != theirs.second)
            differences.insert(theirs.first + " plural " + plural + " " + theirs.second);
    }
    std::string report;
    for (const std::string& difference : differences)
        report += "        \"" + difference + "\",\n";
    EXPECT_EQ(expectedDifferences, differences) << report;
}
