/*
 * Checks the comment filter through its public calls: a test starts a run with a configuration,
 * adds or loads rules, passes comments to CheckDanmaku and compares the answer, the reason and the
 * content left afterwards. Rules are tried in their order, and the first one that hits with a
 * known action decides. The filter also remembers when a user's comment last passed, so the order
 * of the checks within a test is part of what is tested. Messages are read from the log lines that
 * the run keeps.
 */
#include "engine/platform/clock.h"
#include "online/danmaku_filter_manager.h"
#include "online_run.h"

#include <gmock/gmock.h>

#include <chrono>

namespace Reelplot::Testing {
namespace {

using ::testing::SizeIs;

class DanmakuFilterTest : public OnlineRun {
protected:
    /// A run whose configuration has no rules: the list stays empty, so that each test adds its own.
    DanmakuFilterManager& EmptyFilter() {
        // The member has to be missing here: an empty danmakuFilterRules array would bring in a
        // default rule, as ConfigurationsWithoutUsableRules shows.
        Start("{}");
        DanmakuFilterManager& filter = *DanmakuFilterManager::Instance();
        EXPECT_THAT(filter.GetAllRules(), SizeIs(0));
        return filter;
    }

    // The description appears in parentheses in the reason of a Block hit, so the expected reasons
    // below depend on this text. Where two rules stand side by side, their names tell which one
    // decided.
    static DanmakuFilterRule Rule(FilterType type, std::string pattern, FilterAction action = FilterAction::Block,
                                  std::string name = "规则") {
        DanmakuFilterRule rule;
        rule.name = std::move(name);
        rule.description = "说明";
        rule.type = type;
        rule.pattern = std::move(pattern);
        rule.action = action;
        rule.isEnabled = true;
        return rule;
    }

    // Leaves the user's name unset, which is why the warning line expected below has nothing after
    // the user label.
    static DanmakuData Comment(std::string content, std::string userId = "u1") {
        DanmakuData danmaku;
        danmaku.content = std::move(content);
        danmaku.userId = std::move(userId);
        return danmaku;
    }

    /// The answer, the reason and the content after the check.
    struct Outcome {
        bool held;
        std::string reason;
        std::string content;
    };

    // Takes the comment by value, because a Replace hit rewrites its content and the caller's copy
    // must stay as it was. The reason starts as a non-empty text, so an expected empty reason
    // proves that the filter cleared it.
    static Outcome Check(DanmakuFilterManager& filter, DanmakuData danmaku) {
        std::string reason = "stale";
        const bool held = filter.CheckDanmaku(danmaku, reason);
        return {held, reason, danmaku.content};
    }
};

TEST_F(DanmakuFilterTest, EachTypeMatchesByCharacter) {
    struct Case {
        FilterType type;
        std::string pattern;
        std::string content;
        bool hits;
    };
    // Length hits above its limit, not at it: with a limit of 10 the eleven-character text hits
    // and the ten-character one does not, and a limit that is no number does not hit. An empty
    // pattern is contained in any text, so Contains hits with it and NotContains does not.
    const std::vector<Case> cases{
        {FilterType::Contains, "坏", "好坏参半", true},
        {FilterType::Contains, "", "任何内容", true},
        {FilterType::Contains, "Bad", "bad", false},
        {FilterType::NotContains, "", "任何内容", false},
        {FilterType::NotContains, "好", "坏", true},
        {FilterType::StartsWith, "前方", "前方高能", true},
        {FilterType::StartsWith, "高能", "前方高能", false},
        {FilterType::EndsWith, "高能", "前方高能", true},
        {FilterType::ExactMatch, "前方高能", "前方高能", true},
        {FilterType::ExactMatch, "前方", "前方高能", false},
        // Two characters, six bytes: a pattern counts characters.
        {FilterType::Regex, "^.{2}$", "你好", true},
        {FilterType::Regex, "^\\d+$", "12a", false},
        {FilterType::Length, "10", "一二三四五六七八九十壹", true},
        {FilterType::Length, "10", "一二三四五六七八九十", false},
        {FilterType::Length, "ten", "一二三四五六七八九十壹", false},
        {FilterType::UserLevel, "", "内容", false},
        {FilterType::Custom, "", "内容", false},
        {static_cast<FilterType>(42), "", "内容", false},
    };
    DanmakuFilterManager& filter = EmptyFilter();
    for (const Case& c : cases) {
        // Without this, a rule of an earlier case would still answer: the Contains rule with the
        // empty pattern hits any content and would hold the comments of the cases after it.
        for (const DanmakuFilterRule& rule : filter.GetAllRules())
            filter.DeleteRule(rule.id);
        filter.AddRule(Rule(c.type, c.pattern));
        // Held can stand for hit here because Rule() defaults to Block.
        EXPECT_EQ(Check(filter, Comment(c.content)).held, c.hits)
            << "type " << static_cast<int>(c.type) << " pattern " << c.pattern << " content " << c.content;
    }
}

TEST_F(DanmakuFilterTest, TheFirstKnownActionDecidesWithItsReason) {
    struct Case {
        FilterAction action;
        bool held;
        std::string reason;
        std::string content;
    };
    // Both rules match the content, so a reason that names the first rule proves that the check
    // stopped there, even for Replace, Warning and Log, which let the comment through.
    const std::vector<Case> cases{
        {FilterAction::Block, true, "匹配规则: 脏话 (说明)", "你是坏人"},
        // The content shows the stars, never the word the rule stops.
        {FilterAction::Replace, false, "内容已替换: 脏话", "***"},
        {FilterAction::Hide, true, "隐藏显示: 脏话", "你是坏人"},
        {FilterAction::Warning, false, "触发警告: 脏话", "你是坏人"},
        {FilterAction::Log, false, "已记录: 脏话", "你是坏人"},
        // An action this build does not know is passed over: the later rule decides.
        {static_cast<FilterAction>(7), true, "匹配规则: 后备 (说明)", "你是坏人"},
    };
    DanmakuFilterManager& filter = EmptyFilter();
    for (const Case& c : cases) {
        for (const DanmakuFilterRule& rule : filter.GetAllRules())
            filter.DeleteRule(rule.id);
        filter.AddRule(Rule(FilterType::Contains, "坏", c.action, "脏话"));
        filter.AddRule(Rule(FilterType::Contains, "人", FilterAction::Block, "后备"));
        const Outcome outcome = Check(filter, Comment("你是坏人"));
        EXPECT_EQ(outcome.held, c.held) << static_cast<int>(c.action);
        EXPECT_EQ(outcome.reason, c.reason);
        EXPECT_EQ(outcome.content, c.content);
    }
    EXPECT_EQ(Logged("【弹幕过滤】警告 - 用户: , 内容: 你是坏人, 规则: 脏话"), 1);
}

TEST_F(DanmakuFilterTest, ABadOrRunawayPatternCostsALogLineAndNeverHits) {
    DanmakuFilterManager& filter = EmptyFilter();
    filter.AddRule(Rule(FilterType::Regex, "(unclosed"));
    // Nested repetition against a text that almost matches: backtracking grows exponentially with its length.
    filter.AddRule(Rule(FilterType::Regex, "^(a+)+$"));
    EXPECT_FALSE(Check(filter, Comment(std::string(40, 'a') + "!")).held);
    // One line from each of the two rules: the unclosed group is no valid expression, and the
    // nested repetition is given up instead of running on.
    EXPECT_EQ(Logged("【弹幕过滤】正则表达式匹配失败: "), 2);
    filter.AddRule(Rule(FilterType::Contains, "!"));
    EXPECT_TRUE(Check(filter, Comment(std::string(40, 'a') + "!")).held) << "the rules after it still run";
}

TEST_F(DanmakuFilterTest, SpamIntervalCountsAUsersNextCommentButNeverTheSameOneAgain) {
    DanmakuFilterManager& filter = EmptyFilter();
    filter.AddRule(Rule(FilterType::SpamInterval, "3", FilterAction::Block, "刷屏"));
    DanmakuData first = Comment("第一条");
    EXPECT_FALSE(Check(filter, first).held);
    // The display checks the comment that the client passed a moment ago.
    EXPECT_FALSE(Check(filter, first).held);
    // No time is stepped between these checks, so this one comes well inside the 3 seconds counted
    // from the first comment of u1.
    EXPECT_EQ(Check(filter, Comment("第二条")).reason, "匹配规则: 刷屏 (说明)");
    EXPECT_FALSE(Check(filter, Comment("别人的", "u2")).held);
    // Past the interval: 3.1 seconds since u1's comment passed, against a limit of 3.
    run->Seconds(3.1f);
    EXPECT_FALSE(Check(filter, Comment("第三条")).held);
}

TEST_F(DanmakuFilterTest, OnlyAPassingCheckOfAnEnabledFilterRecordsTheUsersTime) {
    DanmakuFilterManager& filter = EmptyFilter();
    filter.AddRule(Rule(FilterType::Contains, "记录", FilterAction::Log));
    filter.AddRule(Rule(FilterType::SpamInterval, "3", FilterAction::Block, "刷屏"));
    // The Log rule stands first and decides, so the comment goes through without its time being
    // noted.
    EXPECT_EQ(Check(filter, Comment("请记录")).reason, "已记录: 规则");
    filter.EnableFiltering(false);
    // The fallback is true, so false can only come from a value that switching off wrote to the
    // configuration.
    EXPECT_EQ(config->GetConfig().GetBool("danmakuFiltering.enabled", true), false);
    const Outcome off = Check(filter, Comment("随便"));
    EXPECT_FALSE(off.held);
    EXPECT_EQ(off.reason, "");
    filter.EnableFiltering(true);
    EXPECT_FALSE(Check(filter, Comment("现在才算第一条")).held)
        << "neither the Log hit nor the switched-off check counted";
    // The comment before it passed without a hit and was recorded, so this one falls inside the
    // interval.
    EXPECT_TRUE(Check(filter, Comment("第二条")).held);
}

TEST_F(DanmakuFilterTest, RulesComeFromTheConfigurationWithDefaultsForMissingMembers) {
    Start(R"({"danmakuFilterRules": [
        {"pattern": "剧透"},
        {"id": 7, "name": "长度", "type": 6, "pattern": "5", "isEnabled": "FALSE", "action": 2.5,
         "createTime": "2026-01-02T03:04:05"},
        3,
        {"name": "坏类型", "type": true}
    ]})");
    // Two of the four entries survive: the bare 3 is no object and true is no usable type, and
    // each is skipped with a log line that gives its index from 0. In the second entry the numeric
    // id turns into text, the string FALSE into a bool and action 2.5 into 2, which is Hide.
    const std::vector<DanmakuFilterRule> rules = DanmakuFilterManager::Instance()->GetAllRules();
    ASSERT_THAT(rules, SizeIs(2));
    EXPECT_EQ(rules[0].name, "未命名规则");
    EXPECT_EQ(rules[0].type, FilterType::Contains);
    EXPECT_EQ(rules[0].action, FilterAction::Block);
    EXPECT_TRUE(rules[0].isEnabled);
    // An entry without an id gets a generated one.
    EXPECT_EQ(rules[0].id.size(), 36u);
    EXPECT_EQ(rules[1].id, "7");
    EXPECT_EQ(rules[1].type, FilterType::Length);
    EXPECT_FALSE(rules[1].isEnabled);
    EXPECT_EQ(rules[1].action, FilterAction::Hide) << "halves round to the even number";
    EXPECT_EQ(rules[1].createTime.year, 2026);
    EXPECT_EQ(Logged("【加载过滤规则】原始规则 2 不是Dictionary<string, object>，跳过"), 1);
    EXPECT_EQ(Logged("【加载过滤规则】从字典解析规则 3 时出错: "), 1);
}

TEST_F(DanmakuFilterTest, ConfigurationsWithoutUsableRules) {
    struct Case {
        std::string config;
        std::string message;
        size_t rules;
    };
    // Missing or malformed rules leave the list empty, while an empty array counts as valid and
    // brings in one default rule. That rule stops the word in the comment checked below, so the
    // rule count also tells whether the comment is held.
    const std::vector<Case> cases{
        {R"({"other": 1})", "【加载过滤规则】配置格式不正确，无法加载规则", 0},
        {R"({"danmakuFilterRules": 5})", "【加载过滤规则】规则不是数组格式", 0},
        {R"({"danmakuFilterRules": []})", "", 1},
    };
    for (const Case& c : cases) {
        // Drops the lines of the previous case, so that a message found below comes from this
        // start.
        lines.clear();
        Start(c.config);
        DanmakuFilterManager& filter = *DanmakuFilterManager::Instance();
        EXPECT_THAT(filter.GetAllRules(), SizeIs(c.rules)) << c.config;
        if (!c.message.empty()) {
            EXPECT_GE(Logged(c.message), 1) << c.config;
        }
        EXPECT_EQ(Check(filter, Comment("这是敏感词")).held, c.rules == 1) << c.config;
    }
    // The last case started with the empty array, so its default rule is still in force.
    EXPECT_EQ(Check(*DanmakuFilterManager::Instance(), Comment("这是敏感词")).reason,
              "匹配规则: 默认敏感词过滤 (过滤常见敏感词汇)");
}

TEST_F(DanmakuFilterTest, AFreshConfigurationReplacesTheRulesHalfASecondLater) {
    Start(R"({"danmakuFilterRules": [{"pattern": "旧"}]})");
    DanmakuFilterManager& filter = *DanmakuFilterManager::Instance();
    int loads = 0;
    // Added after Start has loaded the old rule, so the count covers just the reload.
    filter.OnRulesLoaded.Add(nullptr, [&loads](const std::vector<DanmakuFilterRule>&) { ++loads; });
    config->SetConfigValue("danmakuFilterRules", R"([{"pattern": "新", "action": 2}])", false);
    // The reload waits: at 0.3 seconds the old rule still stands, and at 0.6 the new one has
    // replaced it instead of joining it.
    run->Seconds(0.3f);
    EXPECT_EQ(filter.GetAllRules().at(0).pattern, "旧");
    run->Seconds(0.3f);
    ASSERT_THAT(filter.GetAllRules(), SizeIs(1));
    EXPECT_EQ(filter.GetAllRules()[0].pattern, "新");
    EXPECT_EQ(loads, 1);
}

}  // namespace
}  // namespace Reelplot::Testing
