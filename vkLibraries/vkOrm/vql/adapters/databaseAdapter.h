#pragma once

// The one service of a database engine adapter that the query generator uses: quoting a
// value as an SQL string literal of the engine.

#include "vkCore/vkString/vkString.h"

namespace Velkor
{
    namespace Database
    {
        namespace Adapters
        {
            class IDatabaseAdapter
            {
            public:
                virtual ~IDatabaseAdapter() {}
                virtual XString EncapsuleString(const XString& value) const = 0;
            };

            // SQLite quoting through sqlite3_mprintf("%Q"): every "'" doubled, the whole in "'".
            class CSqliteStringAdapter : public IDatabaseAdapter
            {
            public:
                XString EncapsuleString(const XString& value) const override;
            };
        }
    }
}
