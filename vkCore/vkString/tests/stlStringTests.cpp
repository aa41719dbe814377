/*
 * Checks that CStlString behaves enough like std::string to stand in for it, and where it differs.
 * The first tests cover access, insertion, assignment, search and number parsing, and check that
 * strings sharing a block stop sharing it once one is written to. The last test puts the pieces
 * together by using the class as the string type of nlohmann::basic_json, for both keys and
 * values.
 */
#include "vkCore/vkString/SmartString/StlString.h"

#include "vkCore/vkString/tests/testHook.h"

#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>
#include "testing/vkTestStrings.h"

using String::CStlString;

namespace
{
using VkTest::S;

// Objects are kept in a std::map, so keys come out sorted whatever order they were read in.
typedef nlohmann::basic_json<std::map, std::vector, CStlString> TJson;
} // namespace

TEST(StlString, SizeAccessAndSharing)
{
    CStlString empty;
    EXPECT_EQ(0u, empty.size());
    EXPECT_TRUE(empty.empty());
    EXPECT_STREQ("", empty.c_str());
    // On a const string back() gives the character itself, on a writable one a pointer to it; for
    // an empty string both lead to the terminator.
    EXPECT_EQ('\0', static_cast<const CStlString&>(empty).back());
    EXPECT_EQ(*empty.back(), '\0');

    CStlString text("abc");
    CStlString copy;
    copy = text;
    EXPECT_EQ(text.GetStringData(), copy.GetStringData());
    // Writable access makes the block private first.
    *copy.begin() = 'x';
    *copy.back() = 'z';
    copy.at(1) = 'y';
    EXPECT_EQ("abc", S(text));
    EXPECT_EQ("xyz", S(copy));
    EXPECT_EQ(3, copy.end() - copy.begin());
    // The cast selects the read-only overload, which gives a character without asking for writable
    // access.
    EXPECT_EQ('b', static_cast<const CStlString&>(text).at(1));

    CRecordingHookScope hook;
    // An index out of range does not throw as std::string does: it is reported to the hook and the
    // first character is returned.
    EXPECT_EQ('a', static_cast<const CStlString&>(text).at(3));
    EXPECT_EQ('x', copy.at(7));
    EXPECT_EQ((std::vector<std::string>{"at", "at"}), CRecordingHookScope::Calls());

    copy.clear();
    EXPECT_TRUE(copy.empty());
}

TEST(StlString, InsertAppendAndSelfReference)
{
    CStlString text("ace");
    CStlString other(text);
    // The position is a pointer into the current block, which is shared with other. The returned
    // pointer leads to the new character in the changed text, and other keeps "ace".
    const char* inserted = text.insert(text.c_str() + 1, 'b');
    EXPECT_EQ('b', *inserted);
    EXPECT_EQ("abce", S(text));
    EXPECT_EQ("ace", S(other));

    // Offset 4 is the end, and the count of 2 takes just "fg".
    text.insert(text.c_str() + 4, "fgh", 2);
    EXPECT_EQ("abcefg", S(text));
    text.insert(3, CStlString("d"));
    EXPECT_EQ("abcdefg", S(text));
    text.insert(0, 2, '-');
    EXPECT_EQ("--abcdefg", S(text));

    // Inserting a part of the string into itself inserts the part as it was.
    CStlString self("abcd");
    self.insert(self.c_str() + 1, self.c_str(), 3);
    EXPECT_EQ("aabcbcd", S(self));
    CStlString twice("ab");
    // The source grows along with the target here, so its old length must be used: "ab" becomes
    // "abab" and no more.
    twice.append(twice);
    EXPECT_EQ("abab", S(twice));
    twice += twice;
    EXPECT_EQ("abababab", S(twice));

    CStlString appended;
    // Null is treated differently by each method: append and += add the text "(NULL)", push_back
    // adds nothing.
    appended.append(static_cast<const char*>(nullptr));
    EXPECT_EQ("(NULL)", S(appended));
    appended.clear();
    appended.push_back(static_cast<const char*>(nullptr));
    EXPECT_EQ("", S(appended));
    appended.push_back('a');
    appended.push_back("bc");
    appended.push_back(XString("d"));
    appended += 'e';
    appended += "f";
    appended += static_cast<const char*>(nullptr);
    // The std::string brings its own length, so the NUL and the "h" behind it are kept: three of
    // the 19 bytes below.
    appended += std::string("g\0h", 3);
    appended += XString("i");
    appended.append("jk", 1);
    appended.append(2, 'l');
    EXPECT_EQ(std::string("abcdef(NULL)g\0hijll", 19), S(appended));
}

TEST(StlString, AssignReplaceEraseResize)
{
    CStlString text("something");
    const char* source = "xyz";
    // The end pointer is exclusive, so "z" is left out.
    text.assign(source, source + 2);
    EXPECT_EQ("xy", S(text));

    CStlString replaced("abcdef");
    replaced.replace(1, 2, XString("XYZ"));
    EXPECT_EQ("aXYZdef", S(replaced));
    // A count of npos reaches to the end: "ef" from offset 5 is replaced.
    replaced.replace(5, CStlString::npos, XString("!"));
    EXPECT_EQ("aXYZd!", S(replaced));

    CStlString erased("abcdef");
    erased.erase(1, 2);
    EXPECT_EQ("adef", S(erased));

    CStlString sized("ab");
    CStlString shared(sized);
    // Growing without a fill character adds zero bytes, and they count towards the size.
    sized.resize(5);
    EXPECT_EQ(5u, sized.size());
    EXPECT_EQ(std::string("ab\0\0\0", 5), S(sized));
    sized.resize(1);
    EXPECT_EQ("a", S(sized));
    sized.resize(3, 'z');
    EXPECT_EQ("azz", S(sized));
    EXPECT_EQ("ab", S(shared));
}

TEST(StlString, SearchAndCompare)
{
    const CStlString text("axbyc");
    EXPECT_EQ(3u, text.find_last_of("xy"));
    // The second argument is the last offset that may match, so the "y" at 3 is passed over for
    // the "x" at 1.
    EXPECT_EQ(1u, text.find_last_of("xy", 2));
    EXPECT_EQ(CStlString::npos, text.find_last_of("q"));
    EXPECT_EQ(CStlString::npos, text.find_last_of(""));
    EXPECT_EQ(1u, text.find('x'));
    EXPECT_EQ(3u, text.find_first_of('y', 2));
    EXPECT_EQ(CStlString::npos, text.find('q'));
    EXPECT_EQ(2u, text.find(XString("by")));
    EXPECT_EQ("xby", S(text.substr(1, 3)));
    EXPECT_EQ("yc", S(text.substr(3)));

    EXPECT_EQ(0, text.compare(1, 2, "xb"));
    // At most two characters are compared, so the longer "xbQ" still counts as equal, unlike in
    // std::string.
    EXPECT_EQ(0, text.compare(1, 2, "xbQ"));
    EXPECT_EQ(-1, text.compare(0, CStlString::npos, "b"));
    EXPECT_EQ(1, text.compare(0, CStlString::npos, "a"));
    // A null argument ranks below the text.
    EXPECT_EQ(1, text.compare(0, 3, nullptr));
    EXPECT_EQ(0, text.compare(0, 0, "zzz"));
}

TEST(StlString, StandardNumberFunctions)
{
    EXPECT_EQ(42, std::stoi(CStlString("42")));
    size_t index = 0;
    EXPECT_EQ(-7, std::stoi(CStlString("-7x"), &index));
    EXPECT_EQ(2u, index);
    EXPECT_THROW(std::stoi(CStlString("x")), std::invalid_argument);
    EXPECT_THROW(std::stoi(CStlString("99999999999")), std::out_of_range);
    // A lone minus reads as zero, where std::stod throws for a std::string; text with no number
    // still throws.
    EXPECT_DOUBLE_EQ(0.0, std::stod(CStlString("-")));
    EXPECT_DOUBLE_EQ(1.5, std::stod(CStlString("1.5")));
    EXPECT_THROW(std::stod(CStlString("abc")), std::invalid_argument);
}

TEST(StlString, ServesAsTheJsonStringType)
{
    const char* document = R"({"name":"Vantor \u00e9","list":[1,2.5,"x",true,null],"nested":{"k":"v\n"}})";
    const TJson json = TJson::parse(document);
    ASSERT_TRUE(json.is_object());
    // This is a reference to the string inside the document, so the XString made from it can share
    // that very block.
    const CStlString& name = json["name"].get_ref<const CStlString&>();
    EXPECT_EQ("Vantor \xc3\xa9", S(name));
    XString shared(name);
    EXPECT_EQ(name.GetStringData(), shared.GetStringData());
    EXPECT_EQ(2.5, json["list"][1].get<double>());
    EXPECT_EQ("v\n", S(json["nested"]["k"].get<CStlString>()));

    const CStlString dumped = json.dump();
    // The escaped letter comes back as UTF-8 bytes, the newline is escaped again, and "list" now
    // precedes "name".
    EXPECT_EQ(R"({"list":[1,2.5,"x",true,null],"name":"Vantor é","nested":{"k":"v\n"}})", S(dumped));
    EXPECT_EQ(json, TJson::parse(dumped.c_str()));

    // A new value is null; the first key turns it into an object, and push_back turns the null
    // under "array" into an array.
    TJson built;
    built[CStlString("key")] = CStlString("value");
    built["array"].push_back(1);
    EXPECT_EQ(R"({"array":[1],"key":"value"})", S(built.dump()));
    EXPECT_THROW(TJson::parse("{\"a\":"), TJson::parse_error);
}
