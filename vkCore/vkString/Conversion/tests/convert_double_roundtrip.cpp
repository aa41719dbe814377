// FromDouble gives the shortest text that reads back to the same double, in the layout of
// ECMAScript's Number::toString; checked against node where it is installed.

#include "vkCore/vkString/vkString.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace
{
uint64_t Bits(double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// Random bit patterns, short decimals, scaled integers, the layout boundaries and subnormals.
std::vector<double> SampleDoubles(size_t count)
{
    std::mt19937_64 random(0x5EED2026);
    std::vector<double> sample = {0.1,
                                  0.2,
                                  0.3,
                                  1.0,
                                  100.0,
                                  1e21,
                                  1e-7,
                                  1e-6,
                                  1e20,
                                  123e18,
                                  5e-324,
                                  2.2250738585072014e-308,
                                  -DBL_MAX,
                                  DBL_MIN,
                                  DBL_EPSILON,
                                  9007199254740992.0,
                                  9007199254740993.0,
                                  0.1 + 0.2,
                                  1.0 / 3.0,
                                  2.0 / 3.0,
                                  M_PI,
                                  -1e-6,
                                  999999999999999999999.0,
                                  0.000001,
                                  0.0000001};
    for (int exponent = -30; exponent <= 30; ++exponent)
    {
        const double power = std::pow(10.0, exponent);
        sample.push_back(power);
        sample.push_back(std::nextafter(power, 0.0));
        sample.push_back(std::nextafter(power, HUGE_VAL));
        sample.push_back(-1.5 * power);
    }
    while (sample.size() < count)
    {
        double value = 0;
        switch (sample.size() % 5)
        {
        case 0:
        case 1:
        {
            const uint64_t bits = random();
            std::memcpy(&value, &bits, sizeof(value));
            break;
        }
        case 2: value = double(int64_t(random() % 20000000) - 10000000) / std::pow(10.0, double(random() % 12)); break;
        case 3: value = std::ldexp(double(random() % (1ull << 53)), int(random() % 200) - 100); break;
        case 4:
        {
            const uint64_t bits = random() % (1ull << 52); // subnormal
            std::memcpy(&value, &bits, sizeof(value));
            break;
        }
        }
        if (std::isfinite(value) && std::fabs(value) != DBL_MAX)
            sample.push_back(value);
    }
    return sample;
}
} // namespace

TEST(ConvertDouble, EverySampledDoubleRoundTrips)
{
    for (double value : SampleDoubles(400000))
    {
        const XString text(XString::FromDouble(value));
        ASSERT_FALSE(text.IsNull()) << value;
        const double back = text.AsDouble();
        if (value == 0)
            ASSERT_EQ(0.0, back) << text.GetString();
        else
            ASSERT_EQ(Bits(value), Bits(back)) << text.GetString();
    }
}

TEST(ConvertDouble, AgreesWithNode)
{
    const char* node = "/usr/bin/node";
    if (!QFile::exists(node))
        GTEST_SKIP() << "node is not installed";

    const std::vector<double> sample = SampleDoubles(200000);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString input = folder.filePath("doubles.bin");
    {
        QFile file(input);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(qint64(sample.size() * sizeof(double)),
                  file.write(reinterpret_cast<const char*>(sample.data()), qint64(sample.size() * sizeof(double))));
    }

    // node prints String(x) of every little-endian double of the file, one per line.
    const QString script = "const b=require('fs').readFileSync(process.argv[1]);"
                           "const o=[];for(let i=0;i+8<=b.length;i+=8)o.push(String(b.readDoubleLE(i)));"
                           "process.stdout.write(o.join('\\n')+'\\n');";
    QProcess process;
    process.start(node, QStringList() << "-e" << script << input);
    ASSERT_TRUE(process.waitForStarted(10000));
    ASSERT_TRUE(process.waitForFinished(120000)) << "node did not finish";
    ASSERT_EQ(QProcess::NormalExit, process.exitStatus());
    ASSERT_EQ(0, process.exitCode()) << process.readAllStandardError().toStdString();

    const QList<QByteArray> lines = process.readAllStandardOutput().split('\n');
    ASSERT_GE(size_t(lines.size()), sample.size());
    // The fixed head of the sample: 0.1 first, 1e21 sixth, in node's own notation.
    EXPECT_EQ("0.1", lines[0].toStdString());
    EXPECT_EQ("1e+21", lines[5].toStdString());
    size_t mismatches = 0;
    for (size_t i = 0; i < sample.size(); ++i)
    {
        // node writes "1e+21" where the system writes "1e21".
        std::string expected = lines[int(i)].toStdString();
        const size_t plus = expected.find("e+");
        if (plus != std::string::npos)
            expected.erase(plus + 1, 1);
        const XString text(XString::FromDouble(sample[i]));
        if (expected != text.GetString() && ++mismatches <= 10)
            ADD_FAILURE() << "node " << expected << " vs " << text.GetString();
    }
    EXPECT_EQ(0u, mismatches);
}
