#pragma once

// A packed store of documents written under a temporary folder (plain entries, in the order of
// the map), and the message and trace data of what a call raises.

#include "Logic/xmlSerialization/configurationLoaders/cfgApplication/tests/cfgFixtureStore.h"
#include "vkCore/vkExceptions/exception.h"

#include <string>

namespace CfgProjectTest
{
using CfgFixture::CFixtureStore;
using CfgFixture::WriteFile;

struct stRaised
{
    std::string message;
    std::string trace;
};

template <class TCall>
stRaised Raised(TCall call)
{
    try
    {
        call();
    }
    catch (const Velkor::CException& e)
    {
        return stRaised{e.GetMessage().GetString(), e.GetTraceData().IsNull() ? "" : e.GetTraceData().GetString()};
    }
    return stRaised{"(nothing raised)", ""};
}
} // namespace CfgProjectTest
