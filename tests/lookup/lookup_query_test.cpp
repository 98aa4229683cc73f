#include "lookup/lookup_query.h"

#include <gtest/gtest.h>

namespace {

TEST(LookupQuery, Placeholder)
{
    EXPECT_EQ(lookup::rowLimit(QStringLiteral(" ")), 1000);
}

} // namespace
