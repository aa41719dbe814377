#pragma once

// Helpers of the model tests: datapacks built from column names and rows, and Qt's model
// tester with its reports turned into test failures.

#include "vkCore/vkDataStructures/datapack/datapack.h"
#include "vkCore/vkExceptions/exception.h"
#include "testing/vkTestExceptions.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QImage>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace VkModelTest
{
// A table datapack: the columns defined in order, one row per list of texts.
inline Velkor::XDatapack MakeTable(std::initializer_list<const char*> columns,
                                   std::initializer_list<std::vector<const char*>> rows = {})
{
    Velkor::XDatapack datapack = Velkor::NewDatapack();
    for (const char* column : columns)
        datapack->GetOrCreateColumnDefinition(column);
    for (const auto& texts : rows)
    {
        Velkor::XDatapackRow row = datapack->AddRow();
        size_t i = 0;
        for (const char* column : columns)
            row->SetValue(column, i < texts.size() ? texts[i++] : "");
    }
    return datapack;
}

using VkTest::MessageOf;

// Checks an order of cell texts, less(left, right, numeric, caseSensitive), both ways round
// over one table of cases: the sort proxies of both model generations order texts this way.
// Numeric texts compare by their leading integer (none counts as 0), others by their bytes,
// a shared text block never less than itself.
inline void ExpectTextOrder(bool (*less)(const XString&, const XString&, bool, bool))
{
    struct stCase
    {
        const char* left;
        const char* right;
        bool numeric;
        bool caseSensitive;
        bool less;
        bool greater; // right less than left
    };
    const char* const null = nullptr;
    const stCase cases[] = {
        {"2", "10", true, false, true, false},
        {"2", "10", true, true, true, false},
        {"2", "10", false, true, false, true},
        {"2", "10", false, false, false, true},
        {"-5", "3", true, false, true, false},
        {"abc", "1", true, false, true, false},
        {"", "1", true, false, true, false},
        {" 7", "1", true, false, true, false},
        {" 7", "0", true, false, false, false},
        {null, "1", true, false, true, false},
        {"abc", "", true, true, false, false},
        {"abc", "", true, false, false, false},
        {"12 apples", "12", true, false, false, false},
        {"12 apples", "3.7", true, false, false, true},
        {"3.7", "3", true, false, false, false},
        {"B", "a", false, true, true, false},
        {"ab", "abc", false, true, true, false},
        {"a", "B", false, false, true, false},
        {"abc", "ABC", false, false, false, false},
        {"abc", "abc", false, true, false, false},
        {"same", "same", false, true, false, false},
        {"\xc3\xa9", "A", false, true, true, false},
        {"\xc3\xa9", "A", false, false, true, false},
        {"\xc3\xa9", "a", false, true, true, false},
        {"\xc3\xa9", "a", false, false, true, false},
        {"ab\xc3\xa9", "ab", false, true, true, false},
        {"ab\xc3\xa9", "ab", false, false, true, false},
        {"ab\xc3\xa9", "AB", false, false, true, false},
    };
    for (const stCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.left ? c.left : "(null)") + " / " + c.right + (c.numeric ? " numeric" : "") +
                     (c.caseSensitive ? " case" : ""));
        const XString left = c.left ? XString(c.left) : XString(XString::GetNullString());
        const XString right(c.right);
        EXPECT_EQ(c.less, less(left, right, c.numeric, c.caseSensitive));
        EXPECT_EQ(c.greater, less(right, left, c.numeric, c.caseSensitive));
    }
    for (const char* text : {"same", "text"})
    {
        const XString shared(text);
        const XString copy = shared;
        EXPECT_FALSE(less(shared, copy, false, true)) << text;
    }
}

// Writes a blue picture of the size to the path (its suffix names the format); false when the
// file can't be written.
inline bool SaveBlueImage(const QString& path, int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    return image.save(path);
}

inline std::vector<std::string> Headers(const QAbstractItemModel& model)
{
    std::vector<std::string> headers;
    for (int c = 0; c < model.columnCount(); ++c)
        headers.push_back(model.headerData(c, Qt::Horizontal).toString().toStdString());
    return headers;
}

// Qt's model tester in its warning mode; the messages it prints while it watches count as
// failures of the running test.
class CWatchedModel
{
public:
    explicit CWatchedModel(QAbstractItemModel* model)
    {
        s_reports.clear();
        m_previous = qInstallMessageHandler(&CWatchedModel::Collect);
        m_tester.reset(new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::Warning));
    }
    ~CWatchedModel()
    {
        m_tester.reset();
        qInstallMessageHandler(m_previous);
        for (const std::string& report : s_reports)
            ADD_FAILURE() << "model tester: " << report;
        s_reports.clear();
    }

private:
    static void Collect(QtMsgType, const QMessageLogContext&, const QString& text)
    {
        s_reports.push_back(text.toStdString());
    }
    static inline std::vector<std::string> s_reports;
    QtMessageHandler m_previous = nullptr;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};
} // namespace VkModelTest
