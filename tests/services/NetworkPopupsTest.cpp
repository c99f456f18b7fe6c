// The network popups: the no-network popup over the menu (its pop, Retry and close), the notice
// popup with its no-network picture, and the game scene's use of them.
#include <gtest/gtest.h>

#include "GameSceneRig.h"
#include "platform/Harness.h"
#include "platform/NetworkReachability.h"
#include "platform/Node.h"
#include "platform/ui/BackControl.h"
#include "platform/ui/Text.h"
#include "services/InternetChecking.h"
#include "services/NoticePanel.h"

namespace kelvo::test {
namespace {

class NetworkPopupsTest : public GameContentTest {
protected:
    Harness harness{3};
    void TearDown() override {
        SetDeviceHasNetworkForTests(std::nullopt);
        GameContentTest::TearDown();
    }
    static float ScaleOf(const Handle<Node>& n) { return n.Get()->transform.localScale.x; }
};

TEST_F(NetworkPopupsTest, TheNoNetworkPopupPopsInAndRetryBringsItBackWhileOffline) {
    SetDeviceHasNetworkForTests(false);
    Node* root = Node::Create("InternetChecking");
    Node* popup = Node::Create("popup", root);
    InternetChecking* checking = root->AddComponent<InternetChecking>();
    checking->popup = popup;
    harness.Step();
    EXPECT_FALSE(popup->ActiveSelf());
    EXPECT_EQ(popup->transform.localScale.x, 0);

    checking->CheckInternet();
    EXPECT_TRUE(checking->IsShown());
    harness.StepSeconds(0.3f);
    EXPECT_GT(ScaleOf(popup), 0.5f);
    EXPECT_NE(ScaleOf(popup), 1.0f);
    harness.StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(ScaleOf(popup), 1.0f);

    // Retry while the network is still missing: straight back in.
    checking->PressedRetryBtn();
    EXPECT_TRUE(checking->IsShown());
    harness.StepSeconds(0.6f);
    EXPECT_TRUE(popup->ActiveSelf());
    EXPECT_FLOAT_EQ(ScaleOf(popup), 1.0f);

    // Close puts it away in a quarter of a second, and it stays away.
    checking->PressedCloseBtn();
    harness.StepSeconds(0.2f);
    EXPECT_GT(ScaleOf(popup), 0.0f);
    harness.StepSeconds(0.1f);
    EXPECT_FALSE(popup->ActiveSelf());
    harness.StepSeconds(3);
    EXPECT_FALSE(checking->IsShown());

    // With a network, a check shows nothing.
    SetDeviceHasNetworkForTests(true);
    checking->CheckInternet();
    EXPECT_FALSE(checking->IsShown());
}

TEST_F(NetworkPopupsTest, TheNoticeShowsItsTextAndPictureAndGoesOrIsDestroyed) {
    SetDeviceHasNetworkForTests(false);
    Node* root = Node::Create("notice");
    Node* box = Node::Create("box", root);
    Text* text = Node::Create("text", box)->AddComponent<Text>();
    Node* picture = Node::Create("picture", box);
    Node* vfx = Node::Create("pulse", picture);
    NoticePanel* panel = root->AddComponent<NoticePanel>();
    panel->popup = box;
    panel->contentTxt = text;
    panel->noInternetObj = picture;
    panel->vfxNoInternet = vfx;
    harness.Step();

    panel->content = "No network";
    panel->checkInternet = true;
    panel->Show();
    EXPECT_EQ(text->text, "No network");
    EXPECT_TRUE(picture->ActiveSelf());
    EXPECT_FALSE(vfx->ActiveSelf());
    harness.StepSeconds(0.55f);
    EXPECT_FLOAT_EQ(box->transform.localScale.x, 1.0f);
    // Put away while offline, it waits for the network with its effect on.
    panel->Hide();
    harness.StepSeconds(0.3f);
    EXPECT_TRUE(vfx->ActiveSelf());
    EXPECT_TRUE(root->ActiveSelf());
    SetDeviceHasNetworkForTests(true);
    harness.StepSeconds(1.1f);
    EXPECT_FALSE(root->ActiveSelf());

    // Without the network question the picture stays hidden and the panel goes with its scaling.
    panel->checkInternet = false;
    panel->Show();
    EXPECT_FALSE(picture->ActiveSelf());
    panel->Hide();
    harness.StepSeconds(0.3f);
    EXPECT_FALSE(root->ActiveSelf());

    // A panel that is not kept is destroyed on hiding.
    Handle<Node> kept = root;
    panel->canCache = false;
    panel->Show();
    panel->Hide();
    harness.Step();
    EXPECT_FALSE(kept.IsValid());
}

TEST_F(NetworkPopupsTest, OverTheMenuOfflineThePopupShowsAndTheNoticeIsANoticePanel) {
    SetDeviceHasNetworkForTests(false);
    GameSceneRig rig;
    ASSERT_TRUE(rig.Load(harness));
    harness.Step(3);
    ASSERT_NE(InternetChecking::instance, nullptr);
    EXPECT_TRUE(InternetChecking::instance->IsShown());
    harness.StepSeconds(0.6f);
    // Escape (a phone's back key) closes it, as its close button does.
    EXPECT_TRUE(BackControl::PressTopMost());
    harness.StepSeconds(0.3f);
    EXPECT_FALSE(InternetChecking::instance->IsShown());
    EXPECT_FALSE(InternetChecking::instance->popup->ActiveSelf());

    rig.ui->ShowComingSoon();
    Node* notice = rig.ui->notice.Get();
    ASSERT_NE(notice, nullptr);
    NoticePanel* panel = notice->GetComponent<NoticePanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsShown());
    EXPECT_TRUE(notice->ActiveSelf());
    rig.ui->PressedOkNotice();
    harness.StepSeconds(0.3f);
    EXPECT_FALSE(notice->ActiveSelf());
}

}  // namespace
}  // namespace kelvo::test
