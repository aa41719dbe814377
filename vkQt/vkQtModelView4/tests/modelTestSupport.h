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
