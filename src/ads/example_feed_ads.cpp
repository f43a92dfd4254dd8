// The bridge's banners and feeds, which the demonstration screen loads and shows.
#include "ads/csj_md_ad_position_id.h"
#include "ads/example.h"
#include "ads/example_listeners.h"
#include "foundation/log_manager.h"

namespace Reelplot {

using Engine::FeedAdFormat;

void Example::LoadNativeBannerAd() {
    LoadFeed(&Example::bannerAd, FeedAdFormat::NativeBanner, CSJMDAdPositionId::CSJ_NATIVE_BANNER_ID());
}
void Example::ShowNativeBannerAd() {
    ShowFeed(&Example::bannerAd);
}

void Example::LoadExpressBannerAd() {
    LoadFeed(&Example::mExpressBannerAd, FeedAdFormat::ExpressBanner, CSJMDAdPositionId::CSJ_BANNER_ID());
}
// Shares its field with LoadExpressBannerAd, so either load releases the banner the other one left
// there, and both show methods present whichever landed last.
void Example::LoadMediationBannerAd() {
    LoadFeed(&Example::mExpressBannerAd, FeedAdFormat::ExpressBanner, CSJMDAdPositionId::M_BANNER_ID());
}
void Example::ShowExpressBannerAd() {
    ShowFeed(&Example::mExpressBannerAd);
}
void Example::ShowMediationBannerAd() {
    ShowFeed(&Example::mExpressBannerAd);
}

void Example::LoadExpressFeedAd() {
    LoadFeed(&Example::mExpressFeedad, FeedAdFormat::ExpressFeed, CSJMDAdPositionId::CSJ_NATIVE_EXPRESS_ID());
}
void Example::ShowExpressFeedAd() {
    ShowFeed(&Example::mExpressFeedad);
}

void Example::LoadFeedAd() {
    LoadFeed(&Example::feedAd, FeedAdFormat::NativeFeed, CSJMDAdPositionId::CSJ_NATIVE_ID());
}
// Uses the same field as LoadFeedAd; only the code id differs.
void Example::LoadMediationFeedAd() {
    LoadFeed(&Example::feedAd, FeedAdFormat::NativeFeed, CSJMDAdPositionId::M_NATIVE_NORMAL_ID());
}
void Example::ShowFeedAd() {
    ShowFeed(&Example::feedAd);
}
void Example::ShowMediationFeedAd() {
    ShowFeed(&Example::feedAd);
}

void Example::LoadMediationDrawFeedAd() {
    LoadFeed(&Example::drawFeedAd, FeedAdFormat::DrawFeed, CSJMDAdPositionId::M_DRAW_ID());
}
void Example::ShowMediationDrawFeedAd() {
    ShowFeed(&Example::drawFeedAd);
}

// The slot is a pointer to a member, which lets one routine serve all the banner and feed fields.
// The listener gets the slot rather than a reference to the field, because such a reference would
// dangle if the bridge went away during the load.
void Example::LoadFeed(FeedSlot slot, FeedAdFormat format, const std::string& codeId) {
    std::shared_ptr<Engine::FeedAd>& held = this->*slot;
    // The old ad goes before the request, so the field is empty while loading and a show in that
    // time only writes a status line.
    if (held)
        held->Dispose();
    held.reset();
    const Engine::AdSlot request = Engine::AdSlot::Builder().SetCodeId(codeId).Build();
    Status(fmt::format("[Example] 开始加载信息流广告: {}", codeId));
    Engine::AdNetwork().LoadFeedAd(request, format, std::make_shared<FeedLoadListener>(*this, slot));
}

void Example::ShowFeed(FeedSlot slot) {
    std::shared_ptr<Engine::FeedAd>& held = this->*slot;
    if (!held) {
        Status("[Example] 信息流广告未加载，无法展示");
        return;
    }
    try {
        // Both listeners are attached before the show so that its first notices already have a
        // receiver.
        held->SetFeedAdInteractionListener(std::make_shared<SampleFeedListener>(*this, slot, held));
        held->SetAdInteractionListener(MakeAdEventListener());
        held->ShowFeedAd();
    } catch (const Engine::AdShowError& error) {
        LogManager::LogError(fmt::format("[Example] 展示信息流广告失败: {}", error.what()));
        // An ad that refused to show is not kept for another try: the field is emptied, and the
        // next show needs a new load. Exceptions other than AdShowError pass through to the
        // caller.
        held->Dispose();
        held.reset();
    }
}

Example::FeedLoadListener::FeedLoadListener(Example& bridge, FeedSlot slot) : bridge(&bridge), slot(slot) {}

void Example::FeedLoadListener::OnError(int code, const std::string& message) {
    LogManager::LogError(fmt::format("[Example] 信息流广告加载失败: {}, {}", code, message));
}

void Example::FeedLoadListener::OnFeedAdLoad(std::shared_ptr<Engine::FeedAd> ad) {
    // With the bridge gone no field can take the ad, so it is released here.
    if (!bridge) {
        ad->Dispose();
        return;
    }
    std::shared_ptr<Engine::FeedAd>& held = bridge.Get()->*slot;
    // Matters when two loads overlap: if A landed first and B arrives now, A is disposed and B
    // takes the field. An A still on screen is not disposed here, and a repeated notice for the
    // same ad must not dispose the ad it delivers.
    if (held && held != ad && !held->IsShowing())
        held->Dispose();
    held = std::move(ad);
    bridge->Status("[Example] 信息流广告加载完成");
}

// Keeps only a weak reference to the ad, since the ad is given this listener and a strong one
// could keep both alive in a cycle.
Example::SampleFeedListener::SampleFeedListener(Example& bridge, FeedSlot slot, std::shared_ptr<Engine::FeedAd> ad)
    : bridge(&bridge), slot(slot), ad(std::move(ad)) {}

void Example::SampleFeedListener::OnAdShow() {
    if (bridge)
        bridge->Status("[Example] 信息流广告展示");
}

void Example::SampleFeedListener::OnAdClicked() {
    if (bridge)
        bridge->Status("[Example] 信息流广告被点击");
}

void Example::SampleFeedListener::OnAdClose() {
    std::shared_ptr<Engine::FeedAd> shown = ad.lock();
    if (!shown)
        return;
    shown->Dispose();
    // A newer ad may have landed while this one was on screen; the comparison leaves that one in
    // the field.
    if (bridge && bridge.Get()->*slot == shown)
        (bridge.Get()->*slot).reset();
}

}  // namespace Reelplot
