/*
 * Exercises the settings object against memory storages: key and group paths, the choice of
 * storage, caching, number conversion, flushing and use from several threads. Many tests write
 * through the settings object and then read the storage directly, so the stored text and the value
 * read back are checked apart. A counting storage shows which reads the cache answered. Storages
 * passed by reference are declared before the settings object, because locals are destroyed in
 * reverse order and the object still needs them at its end.
 */
#include "vkCore/vkSettings/settingsObject.h"
#include "vkCore/vkSettings/settingsSingleton.h"

#include "vkCore/vkExceptions/exception.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cfloat>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>
#include "testing/vkTestStrings.h"

#include <boost/filesystem/operations.hpp>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using Velkor::CSettings;
using Velkor::CSettingsStorageMemory;
using Velkor::ISettingsObject;

namespace
{
using VkTest::Shown;

using VkTest::Null;

// A memory storage that counts how often it is asked and flushed.
class CCountingStorage : public CSettingsStorageMemory
{
public:
    using CSettingsStorageMemory::GetValue;
    bool HasValue(const XString& key) override
    {
        ++hasCalls;
        return CSettingsStorageMemory::HasValue(key);
    }
    // Overriding one overload hides the base class's others by name; the using-declaration above
    // keeps them callable.
    XString GetValue(const XString& key, bool& found) override
    {
        ++getCalls;
        return CSettingsStorageMemory::GetValue(key, found);
    }
    void FlushStorage() override { ++flushCalls; }

    int hasCalls = 0;
    int getCalls = 0;
    int flushCalls = 0;
};

// Requires a Velkor::CException with exactly this message. A call that returns normally records a
// failure and the test goes on; an exception of another type is not caught here.
void ExpectRaises(const std::function<void()>& call, const std::string& message)
{
    try
    {
        call();
        ADD_FAILURE() << "no exception, expected: " << message;
    }
    catch (const Velkor::CException& e)
    {
        EXPECT_EQ(message, Shown(e.GetMessage()));
    }
}
} // namespace

// A relative key is put below the open group, while a leading slash bypasses it: with g open, a
// becomes /g/a but /a stays /a. Groups nest as a stack, so each CloseGroup takes off one level.
TEST(SettingsObject, KeysAndGroups)
{
    CSettingsStorageMemory storage;
    CSettings settings(storage, false);

    EXPECT_EQ("/a", Shown(settings.UnifyKeyPath(XString("a"))));
    EXPECT_EQ("/a", Shown(settings.UnifyKeyPath(XString("/a"))));
    EXPECT_EQ("/", Shown(settings.UnifyKeyPath(XString(""))));
    settings.OpenGroup(XString("g"));
    EXPECT_EQ("/g/a", Shown(settings.UnifyKeyPath(XString("a"))));
    EXPECT_EQ("/a", Shown(settings.UnifyKeyPath(XString("/a"))));
    EXPECT_EQ("/g/", Shown(settings.UnifyKeyPath(XString(""))));
    settings.CloseGroup();

    settings.OpenGroup(XString("x"));
    settings.OpenGroup(XString("y"));
    EXPECT_EQ("/x/y", Shown(settings.GetCurrentGroup()));
    settings.CloseGroup();
    EXPECT_EQ("/x", Shown(settings.GetCurrentGroup()));
    settings.CloseGroup();
    EXPECT_EQ("/", Shown(settings.GetCurrentGroup()));
    settings.CloseGroup(); // nothing open: no effect
    EXPECT_EQ("/", Shown(settings.GetCurrentGroup()));

    settings.OpenGroup(XString("cfg"));
    settings.SetValueString(XString("k"), XString("v"));
    settings.CloseGroup();
    EXPECT_EQ("v", Shown(storage.GetValue(XString("/cfg/k"))));
    ExpectRaises([&] { settings.OpenGroup(XString("")); }, "Invalid group path");
}

TEST(SettingsObject, PresetsWinReadsWhileWritesGoToWriteStorage)
{
    // The application's order: the QSettings-like storage first, then the presets, both priority 0.
    CSettingsStorageMemory* user = new CSettingsStorageMemory();
    CSettingsStorageMemory* presets = new CSettingsStorageMemory();
    user->SetValue(XString("/cfg/a"), XString("user"));
    presets->SetValue(XString("/cfg/a"), XString("preset"));
    CSettings settings;
    settings.AddStorage(user, true, false, ISettingsObject::enmPriorityHigh);
    // At equal priority the storage added last is read first. Being read-only, it is passed over
    // by writes, which go to user instead.
    settings.AddStorage(presets, true, true, ISettingsObject::enmPriorityHigh);

    EXPECT_EQ("preset", Shown(settings.GetValue(XString("cfg/a"), XString("d"))));
    // The read above has already cached preset, so the write must replace the cached text as well
    // as the stored one.
    settings.SetValueString(XString("cfg/a"), XString("written"));
    EXPECT_EQ("written", Shown(user->GetValue(XString("/cfg/a"))));
    EXPECT_EQ("preset", Shown(presets->GetValue(XString("/cfg/a"))));
    // The written value comes from the cache until the cache is cleared.
    EXPECT_EQ("written", Shown(settings.GetValue(XString("cfg/a"), XString("d"))));
    settings.ClearCache();
    EXPECT_EQ("preset", Shown(settings.GetValue(XString("cfg/a"), XString("d"))));

    // Removing a key the read-only presets also hold leaves it readable from them.
    settings.RemoveValue(XString("cfg/a"));
    EXPECT_FALSE(user->HasValue(XString("/cfg/a")));
    EXPECT_EQ("preset", Shown(settings.GetValue(XString("cfg/a"), XString("d"))));
}

// AddToLong returns the value from before the addition and stores the sum, held at the limits of
// long instead of overflowing: LONG_MAX - 2 plus LONG_MAX returns LONG_MAX - 2 and stores
// LONG_MAX.
TEST(SettingsObject, AddedNumbersStopAtTheLimitsOfLong)
{
    CSettingsStorageMemory* user = new CSettingsStorageMemory();
    CSettings settings;
    settings.AddStorage(user, true, false, ISettingsObject::enmPriorityHigh);
    const std::string max = std::to_string(LONG_MAX);
    const std::string min = std::to_string(LONG_MIN);
    struct
    {
        std::string stored;
        long delta;
        long before;
        std::string after;
    } cases[] = {{std::to_string(LONG_MAX - 1), 1, LONG_MAX - 1, max},
                 {max, 1, LONG_MAX, max},
                 {max, 5, LONG_MAX, max},
                 {std::to_string(LONG_MAX - 2), LONG_MAX, LONG_MAX - 2, max},
                 {min, -1, LONG_MIN, min},
                 {max, -1, LONG_MAX, std::to_string(LONG_MAX - 1)}};
    for (const auto& c : cases)
    {
        settings.SetValueString(XString("/cfg/runCount"), XString(c.stored.c_str()));
        EXPECT_EQ(c.before, settings.AddToLong(XString("/cfg/runCount"), c.delta, 0)) << c.stored;
        // The stored text and the cached one agree.
        EXPECT_EQ(c.after, Shown(user->GetValue(XString("/cfg/runCount")))) << c.stored << " " << c.delta;
        EXPECT_EQ(c.after, Shown(settings.GetValue(XString("/cfg/runCount"), XString("")))) << c.stored;
    }
}

// The cache remembers that a key is missing, but not the default handed out for it: the second
// read of missing returns second without asking the storage again.
TEST(SettingsObject, CacheRemembersAbsenceAndPresence)
{
    CCountingStorage storage;
    storage.SetValue(XString("/present"), XString("value"));
    CSettings settings(storage, false);

    EXPECT_EQ("first", Shown(settings.GetValue(XString("missing"), XString("first"))));
    const int afterFirst = storage.getCalls;
    EXPECT_EQ("second", Shown(settings.GetValue(XString("missing"), XString("second"))));
    EXPECT_FALSE(settings.HasValue(XString("missing")));
    EXPECT_EQ(afterFirst, storage.getCalls);
    EXPECT_EQ(0, storage.hasCalls);

    // Nothing is known of present yet, so this call reaches the storage. The two reads after it
    // cost one GetValue between them, and the last HasValue is answered without the storage.
    EXPECT_TRUE(settings.HasValue(XString("present")));
    EXPECT_EQ(1, storage.hasCalls);
    EXPECT_EQ("value", Shown(settings.GetValue(XString("present"), XString("d"))));
    EXPECT_EQ("value", Shown(settings.GetValue(XString("present"), XString("d"))));
    EXPECT_TRUE(settings.HasValue(XString("present")));
    EXPECT_EQ(afterFirst + 1, storage.getCalls);
    EXPECT_EQ(1, storage.hasCalls);

    ASSERT_NE(nullptr, settings.GetCacheStorage());
    EXPECT_EQ("value", Shown(settings.GetCacheStorage()->GetValue(XString("/present"))));
    // Absence is not kept as a value in the cache.
    EXPECT_FALSE(settings.GetCacheStorage()->HasValue(XString("/missing")));
}

// A cache that noted absence as a special text in place of a value would take these stored texts
// for missing keys; they must come back unchanged and count as present.
TEST(SettingsObject, MarkerLikeTextsAreOrdinaryValues)
{
    CCountingStorage storage;
    storage.SetValue(XString("/a"), XString("##NOT_EXISTS##"));
    storage.SetValue(XString("/b"), XString("##NOT_CACHED##"));
    CSettings settings(storage, false);

    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE(round);
        EXPECT_EQ("##NOT_EXISTS##", Shown(settings.GetValue(XString("a"), XString("d"))));
        EXPECT_TRUE(settings.HasValue(XString("a")));
        EXPECT_EQ("##NOT_CACHED##", Shown(settings.GetValue(XString("b"), XString("d"))));
    }
    // Each was read from the storage once.
    EXPECT_EQ(2, storage.getCalls);

    // The same holds for a text that arrives by a write. GetValueForce raises for a missing key,
    // so taking the text for absence would show here.
    settings.SetValueString(XString("c"), XString("##NOT_EXISTS##"));
    EXPECT_EQ("##NOT_EXISTS##", Shown(settings.GetValueForce(XString("c"))));
}

// Writes go to the write-able high-priority storage added last. When it is removed the one added
// before it takes over, and with none left a write raises.
TEST(SettingsObject, WriteStorageFollowsAddAndRemove)
{
    // The storages outlive the settings object, which flushes them when it goes.
    CSettingsStorageMemory first, second, readOnly, low;
    CSettings settings;
    settings.AddStorage(first, false, ISettingsObject::enmPriorityHigh);
    settings.AddStorage(second, false, ISettingsObject::enmPriorityHigh);
    settings.AddStorage(readOnly, true, ISettingsObject::enmPriorityHigh);

    settings.SetValueString(XString("k"), XString("1"));
    EXPECT_TRUE(second.HasValue(XString("/k")));
    settings.RemoveStorage(&second);
    settings.SetValueString(XString("k"), XString("2"));
    EXPECT_EQ("2", Shown(first.GetValue(XString("/k"))));
    settings.RemoveStorage(&first);
    ExpectRaises([&] { settings.SetValueString(XString("k"), XString("3")); },
                 "There is no write-able store in settings object.");
    ExpectRaises([&] { settings.RemoveStorage(&first); },
                 "Unknown storage. Passed storage isn't registered in settings object");

    // A write-able storage added with low priority does not become the write storage.
    settings.AddStorage(low, false, ISettingsObject::enmPriorityLow);
    ExpectRaises([&] { settings.SetValueString(XString("k"), XString("4")); },
                 "There is no write-able store in settings object.");
}

TEST(SettingsObject, Failures)
{
    CSettingsStorageMemory storage;
    CSettings settings(storage, false);
    ExpectRaises([&] { settings.GetValueForce(XString("cfg/x")); }, "Missing value [cfg/x] in settings storage");
    ExpectRaises([&] { settings.GetValue(XString(""), XString("d")); }, "Invalid NULL or empty key name");
    ExpectRaises([&] { settings.HasValue(Null()); }, "Invalid NULL or empty key name");
    ExpectRaises([&] { settings.SetValueString(XString(""), XString("v")); }, "Invalid NULL or empty key name");

    settings.RemoveStorages();
    EXPECT_FALSE(settings.HasStorage());
    ExpectRaises([&] { settings.HasValue(XString("a")); }, "Can't use uninitialized storage. Storage is NULL");
    // The storage is checked before the key: the same empty key gave the key message above, while
    // a storage was still registered.
    ExpectRaises([&] { settings.GetValue(XString(""), XString("d")); },
                 "Can't use uninitialized storage. Storage is NULL");

    settings.InitCache();
    settings.AddStorage(storage, false, ISettingsObject::enmPriorityHigh);
    settings.SetValueString(XString("a"), XString("1"));
    EXPECT_EQ("1", Shown(settings.GetValue(XString("a"), XString("d"))));
}

// The name is looked for at the path and at the levels above it. enmHierarchyDerived takes the
// deepest level that has it, enmHierarchyTop the highest: from /a/b/c, with /a/k and /k set, they
// give B and A.
TEST(SettingsObject, HierarchicalLookup)
{
    CSettingsStorageMemory storage;
    storage.SetValue(XString("/a/k"), XString("B"));
    storage.SetValue(XString("/k"), XString("A"));
    CSettings settings(storage, false);

    EXPECT_EQ("B", Shown(settings.GetValueHierarchical(XString("/a/b/c"), XString("k"), CSettings::enmHierarchyDerived,
                                                       XString("d"))));
    EXPECT_EQ("A", Shown(settings.GetValueHierarchical(XString("/a/b/c"), XString("k"), CSettings::enmHierarchyTop,
                                                       XString("d"))));
    EXPECT_EQ("A", Shown(settings.GetValueHierarchical(XString("/"), XString("k"), CSettings::enmHierarchyDerived,
                                                       XString("d"))));
    EXPECT_EQ("A", Shown(settings.GetValueHierarchical(XString(""), XString("k"), CSettings::enmHierarchyDerived,
                                                       XString("d"))));

    // The default is cached too, until a write empties the hierarchy cache.
    EXPECT_EQ("d1", Shown(settings.GetValueHierarchical(XString("/x/y"), XString("q"), CSettings::enmHierarchyDerived,
                                                        XString("d1"))));
    EXPECT_EQ("d1", Shown(settings.GetValueHierarchical(XString("/x/y"), XString("q"), CSettings::enmHierarchyDerived,
                                                        XString("d2"))));
    // This writes /x/q, not the path that was asked for, yet it lies on the way up from /x/y.
    // Remembered results for other paths must therefore go too, or d1 would be returned again.
    settings.SetValueString(XString("/x/q"), XString("X"));
    EXPECT_EQ("X", Shown(settings.GetValueHierarchical(XString("/x/y"), XString("q"), CSettings::enmHierarchyDerived,
                                                       XString("d2"))));

    // A key path that looks like a cache marker is an ordinary key.
    storage.SetValue(XString("/p/#DER#k"), XString("marker-like"));
    // The value above went into the storage behind the settings object's back, so the cache is
    // cleared before reading.
    settings.ClearCache();
    EXPECT_EQ("marker-like", Shown(settings.GetValue(XString("/p/#DER#k"), XString("d"))));
    // The key read just before is now cached; looking up k from /p must not run into that entry
    // and has to climb to /k.
    EXPECT_EQ("A", Shown(settings.GetValueHierarchical(XString("/p"), XString("k"), CSettings::enmHierarchyDerived,
                                                       XString("d"))));
}

// GetLong reads the leading number, so 12abc gives 12 and abc gives 0. GetBool accepts words such
// as Yes and ok as well as numbers above zero, which makes -1 false.
TEST(SettingsObject, TypedValues)
{
    CSettingsStorageMemory storage;
    CSettings settings(storage, false);

    struct
    {
        const char* text;
        long asLong;
        bool asBool;
    } cases[] = {
        {"12abc", 12, true},
        {"abc", 0, false},
        {"Yes", 0, true},
        {"1", 1, true},
        {"ok", 0, true},
        {"2", 2, true},
        {"no", 0, false},
        {"0", 0, false},
        {"-1", -1, false},
        {"", 0, false},
        // Out of range: saturates at the limits of long.
        {"99999999999999999999", LONG_MAX, true},
        {"-99999999999999999999", LONG_MIN, false},
        {"9223372036854775807", LONG_MAX, true},
        {"-9223372036854775808", LONG_MIN, false},
    };
    // No row expects the default 99, and the default true is wrong for the false rows, so falling
    // back to a default for a key that is present, even with empty text, would show.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        settings.SetValueString(XString("v"), XString(c.text));
        EXPECT_EQ(c.asLong, settings.GetLong(XString("v"), 99));
        EXPECT_EQ(c.asBool, settings.GetBool(XString("v"), true));
    }

    EXPECT_EQ(77, settings.GetLong(XString("missing-long"), 77));
    EXPECT_TRUE(settings.GetBool(XString("missing-bool"), true));
    settings.SetLong(XString("l"), -42);
    EXPECT_EQ("-42", Shown(storage.GetValue(XString("/l"))));
    settings.SetBool(XString("b"), false);
    EXPECT_EQ("false", Shown(storage.GetValue(XString("/b"))));
    // 0.1 has no exact binary form, yet the stored text must be the short 0.1 and not a long run
    // of digits.
    settings.SetDouble(XString("d"), 0.1);
    EXPECT_EQ("0.1", Shown(storage.GetValue(XString("/d"))));
    EXPECT_DOUBLE_EQ(0.1, settings.GetDouble(XString("d"), 5));
    EXPECT_EQ(DBL_MAX, settings.GetDouble(XString("missing-double"), DBL_MAX));
    EXPECT_DOUBLE_EQ(2.5, settings.GetDouble(XString("missing-double2"), 2.5));

    Velkor::CTime when(2024, 3, 5, 10, 20, 30, 250);
    settings.SetTime(XString("t"), when);
    EXPECT_EQ(Shown(when.ToString("%Y-%m-%d %H:%M:%S%F")), Shown(storage.GetValue(XString("/t"))));
    EXPECT_EQ(Shown(when.ToString("%Y-%m-%d %H:%M:%S%F")),
              Shown(settings.GetTime(XString("t"), Velkor::CTime()).ToString("%Y-%m-%d %H:%M:%S%F")));

    Velkor::CSettingsProviderCommon* provider = settings.GetProvider<Velkor::CSettingsProviderCommon>();
    ASSERT_NE(nullptr, provider);
    EXPECT_EQ(provider, settings.GetProvider<Velkor::CSettingsProviderCommon>());
    EXPECT_EQ(-42, provider->GetLong(XString("l"), 0));
}

namespace
{
// Switches LC_NUMERIC to a decimal-comma locale built with localedef for the life of the object.
class CDecimalCommaLocale
{
public:
    // Has localedef build the locale in a temporary folder, then switches to it. A step that fails
    // leaves m_active false, so callers must ask IsActive before relying on the comma. An early
    // return still completes the construction, so the destructor runs and cleans up.
    CDecimalCommaLocale()
    {
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array,
        // not a pointer to a literal.
        char folderTemplate[] = "/tmp/vk-locale-XXXXXX";
        if (!::mkdtemp(folderTemplate))
            return;
        // Set before the fork, so that the destructor removes the folder even when the locale
        // could not be built.
        m_folder = folderTemplate;
        const std::string target = m_folder + "/de_DE.UTF-8";
        const pid_t pid = ::fork();
        // The child silences localedef's output. execlp returns only on failure; _exit then ends
        // the child without running exit handlers or flushing buffers copied from the test
        // process.
        if (pid == 0)
        {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execlp("localedef", "localedef", "-i", "de_DE", "-f", "UTF-8", target.c_str(),
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        // The order matters: after a failed fork waitpid is not called, since a pid of -1 would
        // wait for any child, and WEXITSTATUS has a meaning only once WIFEXITED holds.
        if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return;
        ::setenv("LOCPATH", m_folder.c_str(), 1);
        // LOCPATH tells the C library where to look for the new locale and is needed only during
        // this call. A null result means the locale was not switched.
        m_active = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
        ::unsetenv("LOCPATH");
    }
    // LC_NUMERIC belongs to the whole process, so it is put back for the tests that follow.
    ~CDecimalCommaLocale()
    {
        std::setlocale(LC_NUMERIC, "C");
        if (!m_folder.empty())
            boost::filesystem::remove_all(m_folder);
    }
    bool IsActive() const { return m_active; }

private:
    std::string m_folder;
    bool m_active = false;
};
} // namespace

// Stored doubles use a decimal point whatever LC_NUMERIC says, so that text written under one
// locale can be read under another.
TEST(SettingsObject, DoublesAreReadAndWrittenTheSameInEveryLocale)
{
    CSettingsStorageMemory storage;
    CSettings settings(storage, false);
    // The expected texts are short forms that read back to the same double, with exponents
    // unpadded: 1e-7, where printf would give 1e-07.
    struct
    {
        double value;
        const char* text;
    } written[] = {{1.5, "1.5"}, {-0.25, "-0.25"},      {1e-7, "1e-7"}, {1e21, "1e21"}, {123456.789, "123456.789"},
                   {0, "0"},     {2.5e-300, "2.5e-300"}};
    // Reading also takes forms that SetDouble does not write, such as 1E+21. Text without a number
    // gives 0, not the default 5.
    struct
    {
        const char* text;
        double value;
    } read[] = {{"1.5", 1.5}, {"1e-7", 1e-7}, {"1E+21", 1e21}, {"-2.5e3", -2500}, {"7", 7}, {"abc", 0}, {"", 0}};

    const auto check = [&](const char* where) {
        SCOPED_TRACE(where);
        for (const auto& c : written)
        {
            settings.SetDouble(XString("d"), c.value);
            EXPECT_EQ(c.text, Shown(storage.GetValue(XString("/d"))));
            EXPECT_EQ(c.value, settings.GetDouble(XString("d"), 5)) << c.text;
        }
        for (const auto& c : read)
        {
            settings.SetValueString(XString("d"), XString(c.text));
            EXPECT_EQ(c.value, settings.GetDouble(XString("d"), 5)) << c.text;
        }
        EXPECT_EQ(0.125, settings.GetDouble(XString("missing"), 0.125));
        // DBL_MAX leaves no text in the storage: the key reads as a null string there, yet
        // GetDouble returns DBL_MAX and not the default 1.
        settings.SetDouble(XString("max"), DBL_MAX);
        EXPECT_TRUE(storage.GetValue(XString("/max")).IsNull());
        EXPECT_EQ(DBL_MAX, settings.GetDouble(XString("max"), 1));
    };
    check("C locale");
    CDecimalCommaLocale locale;
    // The locale depends on a tool and data of the machine. Without them the test ends here with
    // only the C round checked, and does not fail.
    if (!locale.IsActive())
    {
        std::printf("decimal-comma check skipped: localedef could not build de_DE.UTF-8\n");
        return;
    }
    // Printing 1.5 as 1,5 proves that the switch took effect; otherwise the second round would
    // merely repeat the first.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.1f", 1.5);
    ASSERT_STREQ("1,5", buffer) << "the decimal-comma locale is in force";
    check("decimal-comma locale");
}

// Registered properties join the keys held by storages with keys that were only asked for:
// /used/key is listed although it is stored nowhere.
TEST(SettingsObject, RegistryAndFlush)
{
    CCountingStorage* writable = new CCountingStorage();
    CCountingStorage readOnly;
    readOnly.SetValue(XString("/pre/a"), XString("1"));
    {
        CSettings settings;
        settings.AddStorage(writable, true, false, ISettingsObject::enmPriorityHigh);
        settings.AddStorage(readOnly, true, ISettingsObject::enmPriorityHigh);
        settings.GetValue(XString("used/key"), XString("d"));
        std::set<XString> keys = settings.GetRegisteredProperties();
        EXPECT_EQ(1u, keys.count(XString("/pre/a")));
        EXPECT_EQ(1u, keys.count(XString("/used/key")));
        settings.FlushStorages();
        EXPECT_EQ(1, writable->flushCalls);
        EXPECT_EQ(0, readOnly.flushCalls);
    }
    // The settings object is gone now, and its closing flush passed over the read-only storage
    // too. The writable one was handed over to the object, so it must not be touched here.
    EXPECT_EQ(0, readOnly.flushCalls);
}

// Four threads share one settings object. Each writes below its own prefix and must read back its
// latest write even while others clear the cache; the missing key and the hierarchical look-up are
// common to them all.
TEST(SettingsObject, ConcurrentUseFromThreads)
{
    CSettingsStorageMemory storage;
    CSettingsStorageMemory presets;
    CSettings settings(storage, false);
    settings.AddStorage(presets, true, ISettingsObject::enmPriorityLow);

    std::atomic<int> mismatches(0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        // The loop changes t while threads run, so it is captured by value; the other two are
        // shared on purpose and outlive the threads because of the joins below.
        threads.emplace_back([&settings, &mismatches, t] {
            for (int i = 0; i < 2000; ++i)
            {
                // Only 50 keys are used, so values are overwritten often and a stale cached one
                // would show: /t1/k3 holds 3, then 53, then 103.
                const std::string own = "/t" + std::to_string(t) + "/k" + std::to_string(i % 50);
                const std::string value = std::to_string(i);
                settings.SetValueString(XString(own.c_str()), XString(value.c_str()));
                if (Shown(settings.GetValue(XString(own.c_str()), XString("d"))) != value)
                    ++mismatches;
                settings.HasValue(XString("/shared/missing"));
                settings.GetValueHierarchical(XString("/t/a/b"), XString("k"), CSettings::enmHierarchyTop,
                                              XString("d"));
                if (i % 100 == 0)
                    settings.ClearCache();
            }
        });
    }
    // Joining comes before the total is read and before the shared locals go; destroying a thread
    // that is still joinable would end the program.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(0, mismatches.load());
}

TEST(SettingsObject, SingletonIsOneObject)
{
    CSettings& a = Velkor::CSettingsSingleton::Instance();
    CSettings& b = Velkor::CSettingsSingleton::Instance();
    EXPECT_EQ(&a, &b);
}
