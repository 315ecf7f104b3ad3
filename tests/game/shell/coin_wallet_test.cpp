// The coin balance: adds stop at the largest int, spends take coins only when the balance holds
// them, the first run stores a balance of 0, and every change lands with the caller's transaction.
#include "game/shell/CoinWallet.h"

#include "engine/prefs/Prefs.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

namespace nj {
namespace {

class CoinWalletTest : public testing::Test {
protected:
    CoinWalletTest() { Prefs::use(&store); }
    ~CoinWalletTest() override { Prefs::use(nullptr); }
    PreferenceStore store;
};

TEST_F(CoinWalletTest, AddsSaturateAndSpendsCheck) {
    enum class Op { Add, Spend };
    // clang-format off
    struct WalletCase { int stored; Op op; int coins; bool done; int after; };
    const WalletCase cases[] = {
        //  stored       op          coins     done    balance after
        {   100,         Op::Add,    50,       true,   150         },
        {   INT_MAX - 5, Op::Add,    50,       true,   INT_MAX     },   // stops at the largest int
        {   100,         Op::Add,    -30,      true,   70          },   // a negative add takes coins away
        {   INT_MIN + 5, Op::Add,    -50,      true,   INT_MIN     },   // and stops at the smallest int
        {   100,         Op::Spend,  100,      true,   0           },   // the whole balance
        {   100,         Op::Spend,  101,      false,  100         },   // one coin short: nothing taken
        {   100,         Op::Spend,  -5,       false,  100         },   // a negative price mints nothing
        {   -20,         Op::Spend,  0,        false,  -20         },   // a broken balance buys nothing, not even free
        {   -20,         Op::Add,    30,       true,   10          },
    };
    // clang-format on
    for (const WalletCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << " coins " << c.coins);
        Prefs::setInt("totalCoins", c.stored);
        if (c.op == Op::Add) {
            EXPECT_EQ(CoinWallet::add(c.coins), c.after);
        } else {
            EXPECT_EQ(CoinWallet::spend(c.coins), c.done);
        }
        EXPECT_EQ(CoinWallet::balance(), c.after);
        EXPECT_EQ(Prefs::getInt("totalCoins"), c.after);
    }
}

TEST_F(CoinWalletTest, OpenStoresZeroOnlyWhenNothingIsStored) {
    EXPECT_EQ(CoinWallet::balance(), 0);
    EXPECT_FALSE(Prefs::hasKey("totalCoins"));
    CoinWallet::open();
    EXPECT_TRUE(Prefs::hasKey("totalCoins"));
    EXPECT_EQ(CoinWallet::add(70), 70);
    CoinWallet::open();
    EXPECT_EQ(CoinWallet::balance(), 70);
}

TEST(CoinWallet, ChangesLandWithTheCallersTransaction) {
    const test::TempDir dir;
    const std::filesystem::path file = dir / PreferenceStore::fileName;
    PreferenceStore onDisk(file);
    Prefs::use(&onDisk);
    Prefs::setInt("totalCoins", 500);
    {
        const Prefs::Transaction purchase;
        EXPECT_TRUE(CoinWallet::spend(200));
        EXPECT_EQ(CoinWallet::add(20), 320);
        EXPECT_EQ(PreferenceStore(file).getInt("totalCoins"), 500); // nothing on file before the end
    }
    EXPECT_EQ(PreferenceStore(file).getInt("totalCoins"), 320);
    Prefs::use(nullptr);
}

} // namespace
} // namespace nj
