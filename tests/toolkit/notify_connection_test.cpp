// Notification connections: delivery by code, sinks that unadvise
// themselves or others, send events or throw while they are called, and
// the delegates of CKTKNotifySink.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/Exceptions.h"
#include "toolkit/foundation/NotifyConnection.h"

namespace {

constexpr DWORD kReload = 10575;
constexpr DWORD kOther = 7;

// Records its calls in a shared log and runs an action while it is called.
class RecordingSink : public CKTKNotifySinkBase {
public:
    RecordingSink(std::string name, std::vector<std::string>& log)
        : m_name(std::move(name))
        , m_log(log)
    {
    }

    // Logs before running the action, so an entry such as "first:10575:0" stands ahead of whatever
    // a nested send adds, and is there even when the action throws.
    void OnEvent(DWORD dwNotifyCode, WPARAM wParam, LPARAM, DWORD) override
    {
        m_log.push_back(m_name + ":" + std::to_string(dwNotifyCode) + ":" + std::to_string(wParam));
        if (m_action)
            m_action();
    }

    std::function<void()> m_action;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

// The fixture plays the connection's owner: it holds the reference that comes with creation, and
// the sinks add one for each advice.
class NotifyConnectionTest : public testing::Test {
protected:
    void SetUp() override { m_connection = new CKTKNotifyConnection; }
    // The advices go first and give back their references, then the owner gives up its own. Tests
    // may have unadvised some sinks already, so a repeated UnadviseAll must do no harm.
    void TearDown() override
    {
        m_first.UnadviseAll();
        m_second.UnadviseAll();
        m_third.UnadviseAll();
        m_connection->InternalRelease();
    }

    // Declared before the sinks because they bind a reference to it; it is also destroyed after
    // them.
    std::vector<std::string> m_log;
    CKTKNotifyConnection* m_connection = nullptr;
    RecordingSink m_first{"first", m_log};
    RecordingSink m_second{"second", m_log};
    RecordingSink m_third{"third", m_log};
};

TEST_F(NotifyConnectionTest, OnlySinksOfTheCodeAreCalledInAdviseOrder)
{
    // Advised in an order unlike that of the members, so the expected log proves that the order of
    // advising decides.
    m_second.Advise(m_connection, kReload);
    m_first.Advise(m_connection, kOther);
    m_third.Advise(m_connection, kReload);

    // The result tells whether the code had sinks to call; with none it is FALSE, as the next test
    // shows.
    EXPECT_TRUE(m_connection->SendEvent(kReload, 5));
    EXPECT_EQ(m_log, (std::vector<std::string>{"second:10575:5", "third:10575:5"}));
}

TEST_F(NotifyConnectionTest, CodeWithoutSinksCallsNothing)
{
    m_first.Advise(m_connection, kOther);
    EXPECT_FALSE(m_connection->SendEvent(kReload));
    EXPECT_TRUE(m_log.empty());
}

TEST_F(NotifyConnectionTest, SinkUnadvisedByAnotherDuringTheSendIsNotCalled)
{
    m_first.Advise(m_connection, kReload);
    m_second.Advise(m_connection, kReload);
    // The second sink is still advised when the send starts and leaves before its turn, so a send
    // that works from a list taken at the start must check again before each call.
    m_first.m_action = [this] { m_second.UnadviseAll(); };

    EXPECT_TRUE(m_connection->SendEvent(kReload));
    EXPECT_EQ(m_log, (std::vector<std::string>{"first:10575:0"}));
}

// The send must tell the advices present at its start from those added while it runs. The third
// sink is advised for the same code in mid-send and is first called by the following send.
TEST_F(NotifyConnectionTest, SinkAdvisedInPlaceOfAnUnadvisedOneWaitsForTheNextSend)
{
    m_first.Advise(m_connection, kReload);
    m_second.Advise(m_connection, kReload);
    // The new descriptor may take the freed one's address.
    m_first.m_action = [this] {
        m_first.m_action = nullptr;
        m_second.UnadviseAll();
        m_third.Advise(m_connection, kReload);
    };

    m_connection->SendEvent(kReload);
    // Recognising descriptors by address alone could fail here: if the third sink's descriptor
    // lands where the second's was, it would look like one still to be called.
    EXPECT_EQ(m_log, (std::vector<std::string>{"first:10575:0"}));
    m_log.clear();
    m_connection->SendEvent(kReload);
    EXPECT_EQ(m_log, (std::vector<std::string>{"first:10575:0", "third:10575:0"}));
}

TEST_F(NotifyConnectionTest, SinkUnadvisingItselfDuringTheSendLetsTheOthersRun)
{
    m_first.Advise(m_connection, kReload);
    m_second.Advise(m_connection, kReload);
    // The running sink removes its own descriptor. The send has to find the second sink all the
    // same, neither skipping it nor touching the removed entry.
    m_first.m_action = [this] { m_first.UnadviseAll(); };

    m_connection->SendEvent(kReload);
    m_connection->SendEvent(kReload);
    EXPECT_EQ(m_log, (std::vector<std::string>{"first:10575:0", "second:10575:0", "second:10575:0"}));
}

// Sends are not queued: the inner one runs to its end within the first sink's call, so "third:7:1"
// falls between the two entries of the outer send.
TEST_F(NotifyConnectionTest, NestedSendReachesItsSinksBeforeTheOuterSendGoesOn)
{
    m_first.Advise(m_connection, kReload);
    m_second.Advise(m_connection, kReload);
    m_third.Advise(m_connection, kOther);
    m_first.m_action = [this] { m_connection->SendEvent(kOther, 1); };

    m_connection->SendEvent(kReload);
    EXPECT_EQ(m_log, (std::vector<std::string>{"first:10575:0", "third:7:1", "second:10575:0"}));
}

TEST_F(NotifyConnectionTest, ThrowingSinksDoNotStopTheSend)
{
    m_first.Advise(m_connection, kReload);
    m_second.Advise(m_connection, kReload);
    m_third.Advise(m_connection, kReload);
    // One sink throws the framework's memory exception and the next a standard one, so the send
    // has to catch both kinds.
    m_first.m_action = [] { AfxThrowMemoryException(); };
    m_second.m_action = [] { throw std::runtime_error("sink failed"); };

    EXPECT_TRUE(m_connection->SendEvent(kReload));
    // Three entries: both throwing sinks logged before their actions ran, and the third sink was
    // still reached.
    EXPECT_EQ(m_log.size(), 3u);
}

TEST_F(NotifyConnectionTest, ConnectionSurvivesItsOwnerReleasingItDuringTheSend)
{
    m_first.Advise(m_connection, kReload);
    m_second.Advise(m_connection, kReload);
    // A local copy, because the action sets the member to null while the send is under way.
    CKTKNotifyConnection* connection = m_connection;
    m_first.m_action = [&] {
        m_first.UnadviseAll();
        m_second.UnadviseAll();
        // Gives up the owner's reference after both advices are gone. From here the connection
        // lives on the send's own reference alone, so the send must not touch its members once it
        // has released that.
        connection->InternalRelease();
        m_connection = nullptr;
    };
    // Owner, two sinks and the send hold references; the send's is the last.
    EXPECT_TRUE(connection->SendEvent(kReload));
    EXPECT_EQ(m_log, (std::vector<std::string>{"first:10575:0"}));
    // TearDown releases m_connection without testing it for null, so the fixture needs a fresh
    // connection.
    m_connection = new CKTKNotifyConnection;
}

TEST_F(NotifyConnectionTest, UnknownCookieChangesNothing)
{
    m_first.Advise(m_connection, kReload);
    m_connection->Unadvise(12345);
    // The answer is an index, so "not found" is -1; 0 would be a valid position.
    EXPECT_EQ(m_connection->FindConnection(12345), -1);
    EXPECT_TRUE(m_connection->SendEvent(kReload));
}

TEST_F(NotifyConnectionTest, AdviseTakesAReferenceUntilUnadvised)
{
    // A null connection is refused with cookie 0, which therefore stands for "no advice".
    EXPECT_EQ(m_first.Advise(nullptr, kReload), 0u);
    const long before = m_connection->m_dwRef;
    m_first.Advise(m_connection, kReload);
    m_first.Advise(m_connection, kOther);
    // References are counted per advice, not per sink: one sink advised for two codes adds two,
    // and UnadviseAll gives back both.
    EXPECT_EQ(m_connection->m_dwRef, before + 2);
    m_first.UnadviseAll();
    EXPECT_EQ(m_connection->m_dwRef, before);
    EXPECT_FALSE(m_connection->SendEvent(kReload));
}

TEST_F(NotifyConnectionTest, DestroyedSinkIsUnadvised)
{
    {
        RecordingSink temporary("temporary", m_log);
        // No explicit unadvise follows. The sink's destructor has to do it, or the connection
        // would keep a pointer to a dead object and call it in the send below.
        temporary.Advise(m_connection, kReload);
    }
    EXPECT_FALSE(m_connection->SendEvent(kReload));
}

// Receives the events of CKTKNotifySink through class delegates.
class Receiver {
public:
    void OnReload(DWORD dwNotifyCode, WPARAM wParam, LPARAM lParam)
    {
        m_calls.push_back({dwNotifyCode, wParam, lParam});
        if (m_action)
            m_action();
    }

    struct Call {
        DWORD code;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Call> m_calls;
    std::function<void()> m_action;
};

// A delegate that tells when it is deleted.
class TrackedDelegate : public CKTKNotifySinkClassDelegate<Receiver> {
public:
    // The counter belongs to the test and must outlive the delegate, whose destructor increments
    // it.
    TrackedDelegate(Receiver* receiver, int& deleted)
        : CKTKNotifySinkClassDelegate<Receiver>(receiver, &Receiver::OnReload)
        , m_deleted(deleted)
    {
    }
    ~TrackedDelegate() override { ++m_deleted; }

private:
    int& m_deleted;
};

TEST(NotifySink, DelegateOfTheCodeReceivesTheEvent)
{
    auto* connection = new CKTKNotifyConnection;
    Receiver receiver;
    CKTKNotifySink sink;
    // The sink takes ownership of the delegate: the test never deletes it, and it goes when it is
    // replaced or when the sink unadvises.
    sink.Advise(connection, kReload, new CKTKNotifySinkClassDelegate<Receiver>(&receiver, &Receiver::OnReload));

    EXPECT_TRUE(connection->SendEvent(kReload, 3, 4));
    EXPECT_FALSE(connection->SendEvent(kOther));
    ASSERT_EQ(receiver.m_calls.size(), 1u);
    EXPECT_EQ(receiver.m_calls[0].code, kReload);
    EXPECT_EQ(receiver.m_calls[0].wParam, 3u);
    EXPECT_EQ(receiver.m_calls[0].lParam, 4);
    sink.UnadviseAll();
    connection->InternalRelease();
}

// The sink keeps one delegate per code, while the connection keeps one entry per Advise call.
// Advising twice for a code therefore deletes the first delegate at once, and each send then
// reaches the second delegate twice.
TEST(NotifySink, SecondDelegateForACodeReplacesTheFirstButBothAdvicesStay)
{
    auto* connection = new CKTKNotifyConnection;
    Receiver first;
    Receiver second;
    int deleted = 0;
    CKTKNotifySink sink;
    sink.Advise(connection, kReload, new TrackedDelegate(&first, deleted));
    sink.Advise(connection, kReload, new TrackedDelegate(&second, deleted));
    EXPECT_EQ(deleted, 1);

    connection->SendEvent(kReload);
    EXPECT_TRUE(first.m_calls.empty());
    EXPECT_EQ(second.m_calls.size(), 2u);

    sink.UnadviseAll();
    EXPECT_EQ(deleted, 2);
    EXPECT_FALSE(connection->SendEvent(kReload));
    connection->InternalRelease();
}

TEST(NotifySink, SinkDeletingItselfDuringTheSendLeavesTheOthersCalled)
{
    auto* connection = new CKTKNotifyConnection;
    Receiver leaving;
    Receiver staying;
    int deleted = 0;
    // On the heap, since UnadviseAndDelete destroys the sink.
    auto* leavingSink = new CKTKNotifySink;
    leavingSink->Advise(connection, kReload, new TrackedDelegate(&leaving, deleted));
    CKTKNotifySink stayingSink;
    stayingSink.Advise(connection, kReload, new CKTKNotifySinkClassDelegate<Receiver>(&staying, &Receiver::OnReload));
    // The request comes from inside the sink's own delegate call, so sink and delegate are still
    // on the call stack. The send must go on to the staying sink without using the leaving one
    // again.
    leaving.m_action = [&] { leavingSink->UnadviseAndDelete(); };

    connection->SendEvent(kReload);
    // By the end of the send the delegate was deleted exactly once: neither leaked nor deleted
    // twice.
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(leaving.m_calls.size(), 1u);
    EXPECT_EQ(staying.m_calls.size(), 1u);

    connection->SendEvent(kReload);
    EXPECT_EQ(leaving.m_calls.size(), 1u);
    EXPECT_EQ(staying.m_calls.size(), 2u);
    stayingSink.UnadviseAll();
    connection->InternalRelease();
}

} // namespace
