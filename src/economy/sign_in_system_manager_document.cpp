/*
 * Loads the sign-in calendar from its template, keeps the player's copy in step with it, and
 * writes that copy back with the progress made. The copy is created from the template when absent,
 * compared with it, then parsed into `params`, which fills the day controllers and the look.
 * Storage has the last word on the counters, so they have to be applied after the copy is read.
 * `params` is shared by nearly all of these steps, and `disabledThisRun` keeps an unusable
 * calendar from being stored.
 */
#include "economy/sign_in_day_controller.h"
#include "economy/sign_in_day_model.h"
#include "economy/sign_in_look.h"
#include "economy/sign_in_system_manager.h"
#include "engine/json/json_record.h"
#include "engine/platform/files.h"
#include "engine/scene/game_object.h"
#include "engine/text/utf8.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/built_in_text.h"
#include "foundation/config_manager.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "foundation/storage_manager.h"
#include "foundation/string_color_extractor.h"

namespace Reelplot {
namespace {

// Drops the parse error and reports failure as an empty result; `ReadPersistentCopy` parses on its
// own because it logs that error.
std::optional<SignInSelectedParams> ParseDocument(const std::string& text) {
    JsonResult<SignInSelectedParams> parsed = ParseRecord<SignInSelectedParams>(text, JsonReading::Lenient);
    if (!parsed.Ok())
        return std::nullopt;
    // A member of a local is not moved implicitly on return, so without the move the whole
    // document would be copied.
    return std::move(parsed.value);
}

// Text that trims down to nothing is blank, so a file or label of spaces is treated like an empty
// one.
bool IsBlank(std::string_view text) {
    return Trim(text).empty();
}

// "a/b/c.json" gives "a/b". Both "c.json" and "/c.json" give an empty string, which callers take
// to mean that there is no folder to create.
std::string FolderOf(const std::string& path) {
    const std::size_t separator = path.find_last_of('/');
    return separator == std::string::npos ? std::string() : path.substr(0, separator);
}

// A missing list equals another missing list but not an empty one. Order counts too: the same two
// effects swapped make the lists differ.
bool SameEffects(const std::optional<std::vector<VariableEffect>>& a,
                 const std::optional<std::vector<VariableEffect>>& b) {
    if (!a || !b)
        return !a && !b;
    if (a->size() != b->size())
        return false;
    // Effects are compared through their JSON text, so a field that the record writes out takes
    // part without being named here.
    for (std::size_t index = 0; index < a->size(); ++index)
        if (WriteJson(WriteRecord((*a)[index])) != WriteJson(WriteRecord((*b)[index])))
            return false;
    return true;
}

// The colours belonging to a day do count here, unlike the document-wide ones. A field added to
// the day record must be added here as well, or a change to it in the template will not reach an
// existing copy.
bool SameDay(const SignInDayData& a, const SignInDayData& b) {
    return a.whichDay == b.whichDay && a.propCount == b.propCount && a.propName == b.propName &&
           a.propIconPath == b.propIconPath && a.propDescription == b.propDescription && a.bgPath == b.bgPath &&
           a.propFrameColor == b.propFrameColor && a.titleDayColor == b.titleDayColor &&
           a.propNameColor == b.propNameColor && SameEffects(a.effects, b.effects);
}

/// Whether the player's copy still describes the template's calendar; counters, texts and colours do not count.
bool SameScope(const SignInSelectedParams& copy, const SignInSelectedParams& original) {
    // A template that switches the feature on or off makes the copy stale even when the days are
    // the same.
    if (copy.isUse != original.isUse)
        return false;
    if (!copy.days || !original.days)
        return !copy.days && !original.days;
    if (copy.days->size() != original.days->size())
        return false;
    for (std::size_t index = 0; index < copy.days->size(); ++index)
        if (!SameDay((*copy.days)[index], (*original.days)[index]))
            return false;
    return true;
}

// Turns a day's model back into its document form. Each field that `SameDay` compares has to be
// carried over: one left at its default could make the written copy differ from the template and
// be replaced at the next check.
SignInDayData RecordOf(const SignInDayModel& model) {
    SignInDayData day;
    day.whichDay = model.WhichDay();
    day.propName = model.PropName();
    day.propCount = model.PropCount();
    day.propIconPath = model.PropIconPath();
    day.propDescription = model.PropDescription();
    day.bgPath = model.BgPath();
    // Absent effects stay absent rather than becoming an empty list, because `SameEffects` tells
    // the two apart.
    day.effects = model.GetEffects() ? std::optional(*model.GetEffects()) : std::nullopt;
    day.propFrameColor = model.PropFrameColor();
    day.titleDayColor = model.TitleDayColor();
    day.propNameColor = model.PropNameColor();
    return day;
}

}  // namespace

std::string SignInSystemManager::PersistentPath() const {
    const std::string folder = Files::DataFolder();
    // Without a data folder the path stays empty, which the other methods read as having no
    // persistent copy. Joining anyway would give a path at the root.
    if (folder.empty())
        return {};
    return folder + "/" + std::string(PersistentFileName);
}

// Asks the config manager first and falls back to the built-in text when there is no manager or it
// has no such file. The result can still be empty, so callers must check it.
std::optional<std::string> SignInSystemManager::ReadTemplateText() {
    if (ConfigManager* config = SingleInstance<ConfigManager>::Find()) {
        // The manager is initialized before the lookup, since this may run before anything else
        // has needed it.
        config->InitializeConfig();
        std::string text;
        if (config->TryGetConfigFileText(ResolveConfigKey(signInConfigFile), text, signInConfigResourcePath))
            return text;
    }
    return LoadBuiltInText(signInConfigResourcePath);
}

// Creates the copy on first use. An existing file is left alone here, whatever it holds; judging
// it is the work of `CheckPersistentCopy`.
void SignInSystemManager::PreparePersistentCopy(const std::optional<std::string>& templateText) {
    if (FILEPATH.empty())
        return;
    const std::string folder = FolderOf(FILEPATH);
    if (!folder.empty() && !Files::CreateFolders(folder)) {
        LogManager::LogError("初始化持久化签到配置失败：无法创建目录 " + folder);
        return;
    }
    if (!Files::Exists(FILEPATH) && templateText && !Files::WriteText(FILEPATH, *templateText))
        LogManager::LogError("初始化持久化签到配置失败：无法写入 " + FILEPATH);
}

// Replaces the copy when it is blank or no longer matches the template's calendar. Without
// template text there is nothing to compare with or restore from, so the copy stays as it is.
void SignInSystemManager::CheckPersistentCopy(const std::optional<std::string>& templateText) {
    if (FILEPATH.empty() || !Files::Exists(FILEPATH) || !templateText || IsBlank(*templateText))
        return;
    const std::optional<std::string> copyText = Files::ReadText(FILEPATH);
    // A failed read says nothing about the contents, so the file is kept; a file that reads as
    // blank is replaced.
    if (!copyText) {
        LogManager::LogError("校验持久化签到配置与模板失败：无法读取 " + FILEPATH);
        return;
    }
    if (IsBlank(*copyText)) {
        ReplacePersistentCopy(*templateText);
        return;
    }
    const std::optional<SignInSelectedParams> copy = ParseDocument(*copyText);
    const std::optional<SignInSelectedParams> original = ParseDocument(*templateText);
    // Progress made by the player does not cause a replacement: a copy with `signInTimes` 3
    // matches a template with 0 as long as `isUse` and the days agree.
    if (copy && original && SameScope(*copy, *original))
        return;
    ReplacePersistentCopy(*templateText);
}

// The template's own counters come with its text. Progress kept in storage is put back over them
// by `ApplyStoredCounters`.
void SignInSystemManager::ReplacePersistentCopy(const std::string& templateText) {
    // Written over atomically: the old copy stays whole until the new one is in place.
    if (!Files::WriteText(FILEPATH, templateText))
        LogManager::LogError("重置持久化签到配置失败：无法写入 " + FILEPATH);
}

// `params` changes just on success; after a failure it still holds what it had before the call.
bool SignInSystemManager::ReadPersistentCopy() {
    if (FILEPATH.empty() || !Files::Exists(FILEPATH))
        return false;
    const std::optional<std::string> text = Files::ReadText(FILEPATH);
    if (!text || IsBlank(*text)) {
        LogManager::LogError("读取签到配置失败：" + FILEPATH + "，错误：文件为空或无法读取");
        return false;
    }
    JsonResult<SignInSelectedParams> parsed = ParseRecord<SignInSelectedParams>(*text, JsonReading::Lenient);
    if (!parsed.Ok()) {
        LogManager::LogError("读取签到配置失败：" + FILEPATH + "，错误：" + parsed.error);
        return false;
    }
    params = std::move(parsed.value);
    // A count that is missing or not positive is taken from the list: seven days with `totalTimes`
    // 0 give 7, and no list gives 0.
    if (params.totalTimes <= 0)
        params.totalTimes = params.days ? static_cast<int>(params.days->size()) : 0;
    return true;
}

// Hands the days to the controllers and replaces the scene's look with the document's. The day
// count is checked first, so a list of 7 with `totalTimes` 5 returns false with controllers and
// look untouched.
bool SignInSystemManager::ApplyDaysAndLook() {
    if (!params.days || static_cast<int>(params.days->size()) != params.totalTimes)
        return false;
    // Days and controllers are paired by index, so `controllers` must be in day order. With
    // unequal counts no controller gets data, but the look is still applied and the result is
    // true.
    if (static_cast<int>(controllers.size()) == params.totalTimes) {
        for (std::size_t index = 0; index < controllers.size(); ++index)
            if (SignInDayController* day = controllers[index].Get())
                day->SetModelData(&(*params.days)[index]);
    } else {
        LogManager::LogError(fmt::format("控制器数量与配置不一致：controllers.Count={0}, totalTimes={1}",
                                         controllers.size(), params.totalTimes));
    }
    if (IsBlank(params.signInButtonTextString))
        params.signInButtonTextString = "签到";
    // This label may be empty, so blank text is cleared; the other labels get a default wording
    // instead.
    if (IsBlank(params.TEXT_NOHAVED))
        params.TEXT_NOHAVED.clear();
    if (IsBlank(params.TEXT_WAITING))
        params.TEXT_WAITING = "待领取";
    if (IsBlank(params.TEXT_HAVED))
        params.TEXT_HAVED = "已领取";
    // Pointers are paired so that the loop assigns the members themselves. A sprite that does not
    // load leaves the scene's own in place.
    for (auto [path, sprite] :
         {std::pair{&params.bgPath, &bgDefault}, std::pair{&params.signInButtonPath, &signInButtonDefault},
          std::pair{&params.bgDayDefaultPath, &bgDayDefault}, std::pair{&params.propIconDefalutPath, &propIconDefault}})
        if (SpriteRef loaded = LoadSignInSprite(*path))
            *sprite = loaded;
    ApplySignInColor(params.DescriptionColor, signInDescriptionColor);
    ApplySignInColor(params.DesColorForPropAndDay, signInDesColorForPropAndDay);
    ApplySignInColor(params.titleDayDefaultColor, titleDayDefault);
    ApplySignInColor(params.propNameDefaultColor, propNameDefault);
    ApplySignInColor(params.propFrameDefaultColor, propFrameDefault);
    ApplySignInColor(params.colorHavedColor, colorHaved);
    ApplySignInColor(params.colorNoHaveColor, colorNoHave);
    ApplySignInColor(params.colorWaitingHaveColor, colorWaitingHave);
    return true;
}

// A stored counter replaces the document's, and a missing one is seeded from it. With 0 in the
// document and 3 in storage, `signInTimes` becomes 3; with no key, 0 is stored.
void SignInSystemManager::ApplyStoredCounters() {
    bool wrote = false;
    if (StorageManager::HasKey(SignInTimesKey)) {
        params.signInTimes = StorageManager::GetInt(SignInTimesKey, params.signInTimes);
    } else {
        StorageManager::SetInt(SignInTimesKey, params.signInTimes);
        wrote = true;
    }
    // A calendar that could not be read this run is off for this run only: that is never stored, and a stored
    // switch does not bring the broken calendar back.
    if (!disabledThisRun) {
        if (StorageManager::HasKey(IsUseKey)) {
            params.isUse = StorageManager::GetBool(IsUseKey, params.isUse);
        } else {
            StorageManager::SetBool(IsUseKey, params.isUse);
            wrote = true;
        }
    }
    if (StorageManager::HasKey(IsSignInTodayKey)) {
        params.isSignInToday = StorageManager::GetBool(IsSignInTodayKey, params.isSignInToday);
    } else {
        StorageManager::SetBool(IsSignInTodayKey, params.isSignInToday);
        wrote = true;
    }
    // One save covers all the keys seeded above, and a run that finds them present writes nothing.
    if (wrote)
        StorageManager::Save();
}

void SignInSystemManager::WriteCounters() {
    StorageManager::SetInt(SignInTimesKey, params.signInTimes);
    // The switch is skipped for the same reason as in `ApplyStoredCounters`: a stored off would
    // outlast the run.
    if (!disabledThisRun)
        StorageManager::SetBool(IsUseKey, params.isUse);
    StorageManager::SetBool(IsSignInTodayKey, params.isSignInToday);
    StorageManager::Save();
}

void SignInSystemManager::WriteOutData() {
    // With no controllers the resize below would empty the list, so the days read from the
    // document are kept instead.
    if (!controllers.empty() && params.days) {
        std::vector<SignInDayData>& days = *params.days;
        days.resize(controllers.size());
        for (std::size_t index = 0; index < controllers.size(); ++index) {
            // As the game ends the days' objects may go first: a day without its model keeps the record it had,
            // rather than being written out blank.
            const SignInDayController* day = controllers[index].Get();
            if (const SignInDayModel* model = day ? day->GetCurrentData() : nullptr)
                days[index] = RecordOf(*model);
        }
    }
    // Comes before the early returns below, so progress reaches storage even when no file can be
    // written.
    WriteCounters();
    // A calendar that could not be read has nothing worth keeping: writing it would store its switched-off state.
    if (disabledThisRun)
        return;
    // The path may not have been set yet when the first write is asked for, so it is worked out
    // here and kept.
    if (FILEPATH.empty())
        FILEPATH = PersistentPath();
    if (FILEPATH.empty()) {
        LogManager::LogWarning("导出签到配置跳过：持久化路径不可用（WebGL 预览等）");
        return;
    }
    const std::string folder = FolderOf(FILEPATH);
    if (!folder.empty())
        Files::CreateFolders(folder);
    if (!Files::WriteText(FILEPATH, WriteJson(WriteRecord(params), 2)))
        LogManager::LogError("导出签到配置失败：" + FILEPATH + "，错误：无法写入");
}

// Redraws the entry button and the panel from `params` and `currentController`, so both must be up
// to date before the call.
void SignInSystemManager::UpdatePanelTexts() {
    const bool complete = IsCalendarComplete();
    // The tip marks a reward waiting to be claimed, so it goes out after today's claim and stays
    // out once the calendar is complete.
    if (GameObject* tip = SignInButtonTip.Get())
        tip->SetActive(!params.isSignInToday && !complete);
    if (Image* entry = signInButtonImage.Get(); entry && signInButtonDefault)
        entry->SetSprite(*signInButtonDefault);
    if (Image* background = bg.Get(); background && bgDefault) {
        background->SetSprite(*bgDefault);
        background->SetEnabled(true);
    }
    // There may be no current day or no model for it; the texts then use an empty name, a count of
    // 0 and an empty description.
    const SignInDayModel* today = currentController ? currentController->GetCurrentData() : nullptr;
    const std::string rewardName = today ? today->PropName() : std::string();
    const int rewardCount = today ? today->PropCount() : 0;
    if (Text* description = signInDescription.Get()) {
        description->SetRichText(true);
        description->SetColor(signInDescriptionColor);
        if (complete) {
            description->SetText("已全部领取完毕");
        } else {
            // The colour goes into the rich text tags as a string. On day 3 with a reward of 5,
            // the text highlights 3 in the first part and the name with *5 in the second.
            const std::string highlight = StringColorExtractor::ToString(signInDesColorForPropAndDay);
            description->SetText(
                fmt::format("登录第 <size=56><color={0}>{1}</color></size> 天,", highlight, whichDayToday) +
                fmt::format("可领取<color={0}>【{1}】*{2}</color>", highlight, rewardName, rewardCount));
        }
    }
    if (Text* reward = propDescription.Get()) {
        reward->SetColor(propDescriptionColor);
        reward->SetText(complete ? std::string()
                                 : "【" + rewardName + "】：" + (today ? today->PropDescription() : ""));
    }
}

}  // namespace Reelplot
