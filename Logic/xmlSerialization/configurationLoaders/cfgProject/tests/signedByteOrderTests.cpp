#include "Logic/xmlSerialization/configurationLoaders/cfgProject/signedByteOrder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

TEST(SignedByteOrder, UpperCaseBeforeLowerCaseHighBytesFirstPrefixesFirst)
{
    std::set<XString, XmlSerialization::stSignedByteOrder> names;
    for (const char* name : {"beta", "Alpha", "O'Neil",
                             "\xc5\xbd"
                             "luty",
                             "Al", "Alpha", "alpha", ""})
        names.insert(XString(name));
    std::vector<std::string> ordered;
    for (const XString& name : names)
        ordered.push_back(name.GetString());
    EXPECT_EQ(ordered, (std::vector<std::string>{"",
                                                 "\xc5\xbd"
                                                 "luty",
                                                 "Al", "Alpha", "O'Neil", "alpha", "beta"}));
}
