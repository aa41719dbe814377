/*
 * Checks that a message filter driven by settings takes its answer from the program-wide settings
 * object once the look-up is registered, with a memory storage attached to that object for the
 * length of the test.
 */
#include "vkCore/vkMessageCenter/message.h"
#include "vkCore/vkMessageCenter/messageCenter.h"
#include "vkCore/vkMessageCenter/messageFilter.h"
#include "vkCore/vkSettings/settingsMessageFilters.h"
#include "vkCore/vkSettings/settingsSingleton.h"
#include "vkCore/vkSettings/settingsStorage.h"

#include <gtest/gtest.h>

using namespace Velkor::MessageCenter;

// A settings filter with no look-up of its own answers by the program-wide settings once
// they are registered, reading the deepest level of the message's class that is set.
TEST(SettingsMessageFilters, FilterAnswersByProgramSettings)
{
    CMessageChannelSimple channel(XString("progress"));
    CMessageFilterConditionalBySettings filter(enmConditionTopScope, XString("progress-trace"));
    Velkor::stLocationInfo velkor("f.cpp", 1, "void Velkor::X::Run()");
    Velkor::stLocationInfo other("f.cpp", 1, "void Other::Run()");
    CMessageStringWithLocation mVelkor(velkor, XString("t"), XString(""));
    CMessageStringWithLocation mOther(other, XString("t"), XString(""));

    Velkor::CSettings& settings = Velkor::CSettingsSingleton::Instance();
    Velkor::CSettingsStorageMemory storage;
    storage.SetValue(XString("/progress-trace/progress-trace"), XString("1"));
    storage.SetValue(XString("/progress-trace/Other/progress-trace"), XString("no"));
    settings.AddStorage(storage, false);

    // The look-up is shared by the whole process, so it is emptied first; a registration left by
    // other code would spoil the next expectation.
    SetDefaultSettingsLookup(nullptr);
    EXPECT_FALSE(filter.TestMessage(mVelkor, channel)) << "not registered yet";
    Velkor::RegisterSettingsForMessageFilters();
    // Velkor has no key of its own, so the top value 1 answers; Other has a deeper no, which wins.
    EXPECT_TRUE(filter.TestMessage(mVelkor, channel));
    EXPECT_FALSE(filter.TestMessage(mOther, channel));

    // The storage is a local while the settings object lives on, so it must be detached before the
    // test returns.
    settings.RemoveStorage(&storage);
    EXPECT_FALSE(filter.TestMessage(mVelkor, channel)) << "no storage";
}
