#include "core/Setting.h"
#include "engine/io/Gzip.h"
#include "engine/io/Stream.h"
#include "engine/io/ZipFile.h"
#include "engine/io/ZipWriter.h"
#include "support/TestSupport.h"

namespace {

/// Each test ends with the limit it began with.
class InflateLimit : public testing::Test {
protected:
    void TearDown() override { settings::Set("maxInflatedBytes", static_cast<int>(m_limit)); }

private:
    const size_t m_limit = gzip::InflateLimit();
};

/// A member that inflates to far more than it takes, and one whose trailer claims a huge size.
TEST_F(InflateLimit, InflatingStopsAtTheSettingWhateverTheDataClaims) {
    settings::Set("maxInflatedBytes", 100000);
    const Bytes zeros(200000, 0);
    const Bytes member = gzip::Compress(zeros);
    ASSERT_LT(member.size(), 1000u);
    EXPECT_THROW(gzip::Decompress(member), FormatError);

    Bytes small = gzip::Compress(Bytes(1000, 7));
    // The trailer's size field (the last four bytes) is only a claim.
    for (size_t at = small.size() - 4; at < small.size(); ++at)
        small[at] = 0xFF;
    EXPECT_THROW(gzip::Decompress(small), FormatError);
    EXPECT_EQ(gzip::Decompress(gzip::Compress(Bytes(99999, 7))).size(), 99999u);

    const auto stream = New<MemoryStream>(archive::WriteZip({{"big", zeros}, {"fine", Bytes(10, 1)}}));
    const auto zip = New<ZipFile>(*stream);
    EXPECT_THROW(zip->Read("big"), FormatError);
    EXPECT_EQ(zip->Read("FINE", true)->size(), 10u);
}

/// A caller's own limit holds below the setting; the setting still holds below a larger one.
TEST_F(InflateLimit, ACallersLimitStopsSooner) {
    const Bytes member = gzip::Compress(Bytes(5000, 3));
    EXPECT_EQ(gzip::Decompress(member, 5000).size(), 5000u);
    EXPECT_THROW(gzip::Decompress(member, 4999), FormatError);
    EXPECT_THROW(gzip::Decompress(member, 0), FormatError);
    settings::Set("maxInflatedBytes", 1000);
    EXPECT_THROW(gzip::Decompress(member, 1 << 20), FormatError);
}

} // namespace
