// Boost headers that throw through BOOST_THROW_EXCEPTION still compile and
// work when included after the exception header.
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkExceptions/exceptionChannel.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/filesystem.hpp>
#include <boost/lexical_cast.hpp>
#include <boost/regex.hpp>
#include <boost/thread.hpp>
#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/string_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> g_texts;
bool AlwaysActive()
{
    return true;
}
void Collect(const Velkor::stLocationInfo&, const XString& text)
{
    g_texts.emplace_back(text.GetString());
}
} // namespace

TEST(BoostHeaders, WorkAndLogTheirThrows)
{
    Velkor::SetExceptionChannelWriter(&AlwaysActive, &Collect);
    g_texts.clear();

    boost::uuids::random_generator generator;
    // The text form is 32 hex digits and four hyphens, 36 characters, whatever the random value.
    EXPECT_EQ(36u, boost::uuids::to_string(generator()).size());
    EXPECT_EQ(42, boost::lexical_cast<int>("42"));

    // This failure reaches the caller but not the writer, so the record is still empty and the
    // count of one below belongs to the uuid error alone.
    EXPECT_THROW(boost::lexical_cast<int>("not a number"), boost::bad_lexical_cast);
    EXPECT_TRUE(g_texts.empty());

    // This throw does pass through the writer, which gets the prefix followed by what().
    EXPECT_THROW(boost::uuids::string_generator()("not a uuid"), std::runtime_error);
    ASSERT_EQ(1u, g_texts.size());
    EXPECT_EQ("#EXCEPTION:invalid uuid string", g_texts[0]);

    // The writer is global, so without this reset later tests in the same program would go on
    // calling Collect.
    Velkor::SetExceptionChannelWriter(nullptr, nullptr);
}
