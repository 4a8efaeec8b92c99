/* The practice with the same billing number: the selected slot of each
 * practice block compared, and slots that the block cannot hold. */
#include <gtest/gtest.h>

#include <string>

#include "C/shell/MainServices.h"
#include "tests/shell/MainWindowFixture.h"

namespace {

/* A practice block whose slot `slot` (of `count`, `index` selected) holds
 * `numero` and `cle`, with `flags` at byte 977 of that slot. */
std::string Block(int16_t index, int16_t count, int slot, const char *numero, char cle, uint8_t flags = 0)
{
  std::string b(VIZOVA_PRACTICE_BLOCK_SIZE, '\0');
  memcpy(&b[751], &index, 2);
  memcpy(&b[753], &count, 2);
  memcpy(&b[slot * 226 + 819], numero, 8);
  b[slot * 226 + 827] = cle;
  b[slot * 226 + 977] = (char)flags;
  return b;
}

class CabinetMemeNumeroTest : public PracticesTest {
 protected:
  void SetUp() override
  {
    PracticesTest::SetUp();
    Install(ThreeCabinets());
    GetFrameState()->cabinetCourant = 1;
  }
  void Other(int practice, const std::string &block) { ASSERT_EQ(1, Vizova_WritePracticeData(practice, block.data())); }
};

TEST_F(CabinetMemeNumeroTest, SameNumberAndKeyInAnotherPractice)
{
  Other(2, Block(1, 2, 1, "12345678", 'K'));
  Other(3, Block(0, 1, 0, "AB123456", '7'));
  const struct {
    std::string block;
    int expected;
  } cases[] = {
      {Block(0, 1, 0, "ab123456", '7'), 3},        /* case ignored */
      {Block(2, 3, 2, "12345678", 'K'), 2},        /* another slot of its own */
      {Block(0, 1, 0, "12345678", 'X'), 0},        /* another key */
      {Block(0, 1, 0, "00000000", '7'), 0},
      {Block(0, 1, 0, "        ", '7'), 0},
      {Block(0, 1, 0, "-B123456", '7'), 0},        /* not a letter or digit first */
      {Block(0, 1, 0, "AB123456", '7', 0x20), 0},  /* marked not to compare */
      {Block(5, 2, 0, "AB123456", '7'), 3},        /* index past the count: slot 0 */
  };
  for (const auto &c : cases) EXPECT_EQ(c.expected, FindCabinetMemeNumero((const uint8_t *)c.block.data()));
}

TEST_F(CabinetMemeNumeroTest, CurrentPracticeSkipped)
{
  Other(3, Block(0, 1, 0, "AB123456", '7'));
  GetFrameState()->cabinetCourant = 3;
  std::string own = Block(0, 1, 0, "AB123456", '7');
  EXPECT_EQ(0, FindCabinetMemeNumero((const uint8_t *)own.data()));
}

/* An index that names a slot beyond the block answers 0 instead of reading
 * past it; the last slot the block holds is still read. */
TEST_F(CabinetMemeNumeroTest, SlotOutsideTheBlockAnswersZero)
{
  Other(2, Block(0, 1, 0, "AB123456", '7'));
  for (int16_t index : {8, 100, 32767, -1}) {
    std::string b = Block(0, 1, 0, "AB123456", '7');
    memcpy(&b[751], &index, 2);
    EXPECT_EQ(0, FindCabinetMemeNumero((const uint8_t *)b.data())) << index;
  }
  EXPECT_EQ(2, FindCabinetMemeNumero((const uint8_t *)Block(7, 8, 7, "AB123456", '7').data()));
  Other(3, Block(8, 20, 0, "AB123456", '7')); /* its selected slot cannot be held: never equal */
  Other(2, Block(0, 1, 0, "ZZ999999", '7'));
  EXPECT_EQ(0, FindCabinetMemeNumero((const uint8_t *)Block(0, 1, 0, "AB123456", '7').data()));
}

}  // namespace
