// The registered effect names are exactly the catalogue's built so far, spelled as the catalogue
// writes them, each making its own class in its own layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/effects/EffectRegistrar.h"
#include "engine/effects/affection/AffectionEffects.h"
#include "engine/effects/copies/DreamFogExEffect.h"
#include "engine/effects/copies/ExplosionEffect.h"
#include "engine/effects/copies/WaveEffect.h"
#include "engine/effects/exchanges/ColorCoverExchangeEffect.h"
#include "engine/effects/exchanges/ColorFadeInExchangeEffect.h"
#include "engine/effects/exchanges/ColorFadeInExchangeEndEffect.h"
#include "engine/effects/exchanges/ColorFadeInExchangeStartEffect.h"
#include "engine/effects/exchanges/ColorFadeOutExchangeEffect.h"
#include "engine/effects/exchanges/ColorFadeOutExchangeEndEffect.h"
#include "engine/effects/exchanges/ColorFadeOutExchangeStartEffect.h"
#include "engine/effects/exchanges/ExchangeEffect.h"
#include "engine/effects/exchanges/FadeOutExchangeEffect.h"
#include "engine/effects/exchanges/FadeOutExchangeEndEffect.h"
#include "engine/effects/exchanges/FadeOutExchangeStartEffect.h"
#include "engine/effects/exchanges/LeftFadeOutExchangeEffect.h"
#include "engine/effects/exchanges/LeftFadeOutExchangeEndEffect.h"
#include "engine/effects/exchanges/LeftFadeOutExchangeStartEffect.h"
#include "engine/effects/flashes/FlashEffects.h"
#include "engine/effects/flashes/SilhouetteEffect.h"
#include "engine/effects/hits/AttackEffect.h"
#include "engine/effects/hits/BloodEffect.h"
#include "engine/effects/hits/CenterLineEffect.h"
#include "engine/effects/lights/BgLampEffect.h"
#include "engine/effects/lights/OuraEffect.h"
#include "engine/effects/lights/PoltergeistEffect.h"
#include "engine/effects/overlays/BackgroundFadeEffect.h"
#include "engine/effects/overlays/DarkeningEffects.h"
#include "engine/effects/overlays/PictureOverlayEffects.h"
#include "engine/effects/particles/HadouEffect.h"
#include "engine/effects/particles/RisingSmokeEffects.h"
#include "engine/effects/particles/TokoyoEffect.h"
#include "engine/effects/sequences/TokoyoKaimonEffect.h"
#include "engine/effects/sequences/TransformEffect.h"
#include "engine/effects/shakes/FloatingEffect.h"
#include "engine/effects/shakes/ObjectShakeEffect.h"
#include "engine/effects/shakes/OnceShakeEffect.h"
#include "engine/effects/shakes/ScaleShakeEffect.h"
#include "engine/effects/shakes/ShakeContainerEffect.h"
#include "engine/effects/shakes/ShakeEffect.h"
#include "engine/effects/sprites/CrowInEffect.h"
#include "engine/effects/sprites/SmokeEffect.h"
#include "engine/effects/sprites/TimedSpriteEffect.h"
#include "engine/effects/strikes/StrikeEffects.h"
#include "engine/effects/strikes/SwordStrikeEffects.h"
#include "engine/effects/transitions/TransitionEffect.h"
#include "engine/effects/weather/FallingEffects.h"
#include "engine/effects/weather/RainEffect.h"
#include "engine/objects/Layer.h"
// blur, fog, drifting layers and sparkles
#include "engine/effects/drifts/DriftingBandEffects.h"
#include "engine/effects/drifts/FogEffects.h"
#include "engine/effects/overlays/BlurEffect.h"
#include "engine/effects/sparkles/SparkleEffects.h"
#include "tests/support/EffectWorld.h"

namespace {

namespace Layers = Objects::Layers;

// One expected registration. std::type_index wraps the type information in a value that can be
// copied and compared, so rows can sit in a vector. It has no default constructor, so a row cannot
// leave out its type.
struct Entry {
    const char* name;
    std::type_index type;
    // The layer reported by an effect made with the arguments used in
    // EachNameMakesItsClassInItsLayer. Where the position chooses the layer, the row holds
    // kNoLayer, because that test names no position.
    int layer;
};

// The catalogue so far, one row per registered name; a new effect adds its row here.
const std::vector<Entry>& Catalogue() {
    // Built on the first call and then shared, so the returned reference stays valid for the rest
    // of the run. The order of the rows does not matter, but a repeated name fails the first test.
    // typeid needs a complete class, so a new row also needs the header that defines its effect.
    // Take care with names that nearly match: "斬撃" and "斬戟" stand for two different classes.
    static const std::vector<Entry> entries = {
        // screen exchanges
        {"場面転換", typeid(Effects::ExchangeEffect), Layers::Mostfront},
        {"色つきフェードインエフェクト", typeid(Effects::ColorFadeInExchangeEffect), Layers::Mostfront},
        {"フェードイン開始", typeid(Effects::ColorFadeInExchangeStartEffect), Layers::Mostfront},
        {"フェードイン終了", typeid(Effects::ColorFadeInExchangeEndEffect), Layers::Mostfront},
        {"色つきフェードアウトエフェクト", typeid(Effects::ColorFadeOutExchangeEffect), Layers::Mostfront},
        {"フェードアウト開始", typeid(Effects::ColorFadeOutExchangeStartEffect), Layers::Mostfront},
        {"フェードアウト終了", typeid(Effects::ColorFadeOutExchangeEndEffect), Layers::Mostfront},
        {"ゆっくり暗転エフェクト", typeid(Effects::FadeOutExchangeEffect), Layers::Mostfront},
        {"ゆっくり暗転", typeid(Effects::FadeOutExchangeStartEffect), Layers::Mostfront},
        {"ゆっくり暗転終了", typeid(Effects::FadeOutExchangeEndEffect), Layers::Mostfront},
        {"フェード左からエフェクト", typeid(Effects::LeftFadeOutExchangeEffect), Layers::Mostfront},
        {"フェード開始左から", typeid(Effects::LeftFadeOutExchangeStartEffect), Layers::Mostfront},
        {"フェード終了左から", typeid(Effects::LeftFadeOutExchangeEndEffect), Layers::Mostfront},
        // shakes and floating
        {"画面振動", typeid(Effects::AllShakeEffect), Layers::BackgroundLower},
        {"キャラ一回振動", typeid(Effects::OnceShakeEffect), Layers::BackgroundLower},
        {"キャラ1回振動縦", typeid(Effects::OnceShakeVirticalEffect), Layers::BackgroundLower},
        {"キャラ振動", typeid(Effects::ShakeEffect), Layers::BackgroundLower},
        {"横揺れ", typeid(Effects::AllHorizontalShakeEffect), Layers::BackgroundLower},
        {"縦揺れ", typeid(Effects::AllVirticalShakeEffect), Layers::BackgroundLower},
        {"個別横揺れ", typeid(Effects::HorizontalShakeEffect), Layers::BackgroundLower},
        {"個別縦揺れ", typeid(Effects::VirticalShakeEffect), Layers::BackgroundLower},
        {"前揺れ", typeid(Effects::ScaleShakeEffect), Layers::BackgroundLower},
        {"浮遊", typeid(Effects::FloatingEffect), Layers::BackgroundLower},
        // hits
        {"攻撃ヒット殴る", typeid(Effects::AttackEffect), Layers::EffectUpper},
        {"血痕", typeid(Effects::BloodEffect), Layers::EffectUpper},
        {"集中線", typeid(Effects::CenterLineEffect), Layers::BackgroundLower},
        // strikes, the crow and the timed sprite tables
        {"斬撃", typeid(Effects::AttackSlashEffect), Layers::EffectUpper},
        {"一閃", typeid(Effects::AttackFlashEffect), Layers::EffectUpper},
        {"血しぶき", typeid(Effects::BloodSplashEffect), Layers::EffectUpper},
        {"カラス出現", typeid(Effects::CrowInEffect), Layers::EffectUpper},
        {"突き", typeid(Effects::SwordAttackEffect), Layers::EffectUpper},
        {"斬戟", typeid(Effects::SwordCutEffect), Layers::EffectUpper},
        {"剣戟", typeid(Effects::SwordEffect), Layers::EffectUpper},
        {"煙", typeid(Effects::SmokeEffect), Layers::EffectUpper},
        // flashes and figures
        {"画面フラッシュ白", typeid(Effects::WhiteFlashEffect), Layers::EffectLower},
        {"画面色フラッシュ", typeid(Effects::ColorFlashEffect), Layers::Mostfront},
        {"赤く点滅", typeid(Effects::RedBlinkEffect), Layers::EffectFace},
        {"キャラ光る", typeid(Effects::CharacterFlashEffect), Layers::EffectUpper},
        {"シルエット", typeid(Effects::SilhouetteEffect), Layers::EffectUpper},
        // overlays; the background fade lives in the layer its position names (none here)
        {"背景フェード", typeid(Effects::BackgroundFadeEffect), Objects::kNoLayer},
        {"回想", typeid(Effects::MemoryEffect), Layers::EffectFace},
        // darkening, masks, overlays, smoke and particles; the low fire lives in the layer its
        // position names (none here)
        {"毒", typeid(Effects::PoisonEffect), Layers::Mostfront},
        {"目を開く", typeid(Effects::OpeningEyeEffect), Layers::EffectUpper},
        {"薄暗く", typeid(Effects::DimEffect), Layers::EffectUpper},
        {"覗き", typeid(Effects::PeepingEffect), Layers::EffectUpper},
        {"下火", typeid(Effects::FlameEffect), Objects::kNoLayer},
        {"光の柱", typeid(Effects::LightPillarEffect), Layers::EffectUpper},
        {"水被る", typeid(Effects::SplashEffect), Layers::EffectUpper},
        {"空光る", typeid(Effects::ShiningSkyEffect), Layers::EffectUpper},
        {"土煙", typeid(Effects::CloudDustEffect), Layers::EffectUpper},
        {"常世", typeid(Effects::TokoyoEffect), Layers::EffectUpper},
        {"波動", typeid(Effects::HadouEffect), Layers::EffectUpper},
        {"湯気", typeid(Effects::YugeEffect), Layers::EffectUpper},
        {"黒煙", typeid(Effects::KokuenEffect), Layers::EffectUpper},
        // rule transition and background copies
        {"トランジション", typeid(Effects::TransitionEffect), Layers::EffectUpper},
        // the dream fog and the explosion live in the layer their position names (none here)
        {"画面揺らぎ", typeid(Effects::WaveEffect), Layers::BackgroundUpper},
        {"夢世界改", typeid(Effects::DreamFogExEffect), Objects::kNoLayer},
        {"爆発", typeid(Effects::ExplosionEffect), Objects::kNoLayer},
        // rain, aura, falling particles and lamps
        {"オーラ", typeid(Effects::OuraEffect), Layers::EffectLower},
        {"ポルターガイスト", typeid(Effects::PoltergeistEffect), Layers::EffectUpper},
        {"雨", typeid(Effects::RainEffect), Layers::EffectUpper},
        {"雨ふりはじめ", typeid(Effects::RainStartEffect), Layers::EffectUpper},
        {"桜", typeid(Effects::SakuraEffect), Layers::EffectUpper},
        {"紙ふぶき", typeid(Effects::ConfettiEffect), Layers::EffectUpper},
        {"背景行灯", typeid(Effects::BgLampEffect), Layers::EffectLower},
        // swords, lightning, gates and affection
        {"刀", typeid(Effects::SlashEffect), Layers::EffectUpper},
        {"二連斬撃", typeid(Effects::DoubleAttackSlashEffect), Layers::EffectUpper},
        {"鉄格子", typeid(Effects::IronGrilleEffect), Layers::EffectUpper},
        {"電撃", typeid(Effects::ThunderForPositionEffect), Layers::EffectUpper},
        {"雷", typeid(Effects::ThunderEffect), Layers::EffectUpper},
        {"変身", typeid(Effects::TransformEffect), Layers::EffectUpper},
        {"常世開門", typeid(Effects::TokoyoKaimonEffect), Layers::EffectLower},
        {"キャラ上昇", typeid(Effects::CharaUpEffect), Layers::EffectUpper},
        {"キャラ上昇アイコン", typeid(Effects::CharaUpIconEffect), Layers::EffectUpper},
        {"好感度ちょっと上昇", typeid(Effects::LoveLittleBitUpEffect), Layers::EffectUpper},
        {"好感度上昇", typeid(Effects::LoveUpEffect), Layers::EffectUpper},
        // blur, fog, drifting layers and sparkles; the blur lives in the layer its position names
        {"ぼかし", typeid(Effects::BlurEffect), Objects::kNoLayer},
        {"夢世界", typeid(Effects::DreamFogEffect), Layers::EffectLower},
        {"黒い霧", typeid(Effects::FogEffect), Layers::EffectLower},
        {"砂煙", typeid(Effects::SandFogEffect), Layers::EffectLower},
        {"疾走", typeid(Effects::RunEffect), Layers::EffectLower},
        {"キラキラ", typeid(Effects::KiraEffect), Layers::EffectUpper},
        {"花火", typeid(Effects::FireWorksEffect), Layers::EffectLower},
    };
    return entries;
}

// The trailing underscore keeps the fixture apart from the function Catalogue(), which would hide
// a class of the same name in this namespace. GoogleTest creates a new fixture object for each
// test, so the two tests that use m_effects to create or find effects do not share its members.
class Catalogue_ : public TestSupport::EffectWorld {};

TEST_F(Catalogue_, TheRegisteredNamesAreExactlyTheCataloguesSoFar) {
    std::set<std::string> catalogued;
    // insert reports false in second when the name is already present, so a row entered twice is
    // caught here instead of vanishing into the set.
    for (const Entry& entry : Catalogue()) EXPECT_TRUE(catalogued.insert(entry.name).second) << entry.name;
    const std::vector<std::string>& registered = Effects::EffectRegistry().Names();
    const std::set<std::string> names(registered.begin(), registered.end());
    // The set folds repeated names together. If the registry listed 80 names with one of them
    // twice, the set would hold 79 and the sizes would differ.
    EXPECT_EQ(names.size(), registered.size()) << "a name is registered twice";
    std::vector<std::string> missing, extra;
    // set_difference needs both ranges sorted in the same order, which std::set guarantees. With A
    // and B catalogued and B and C registered, this call collects A as missing.
    std::set_difference(catalogued.begin(), catalogued.end(), names.begin(), names.end(),
                        std::back_inserter(missing));
    // The same call with the ranges swapped, collecting C in that example. Both directions are
    // needed, since equal sizes alone would not reveal one name replaced by another.
    std::set_difference(names.begin(), names.end(), catalogued.begin(), catalogued.end(),
                        std::back_inserter(extra));
    // The message gives a count and not the names, so the contents of missing and extra have to be
    // inspected to find the row at fault. An effect registered without a row here shows up in
    // extra.
    EXPECT_TRUE(missing.empty()) << missing.size() << " catalogued names are not registered";
    EXPECT_TRUE(extra.empty()) << extra.size() << " registered names are not in the catalogue";
}

// Goes through the registry by name as a caller would, so a factory registered under the wrong
// name is noticed even when the set of names is complete.
TEST_F(Catalogue_, EachNameMakesItsClassInItsLayer) {
    for (const Entry& entry : Catalogue()) {
        // Adds the name to every failure reported during this turn of the loop; the checks below
        // would otherwise show only types and numbers.
        SCOPED_TRACE(entry.name);
        Effects::Effect* effect = m_effects->Create(entry.name, "", "", m_scene);
        // The lines below dereference the pointer, so a null has to end the test here. The
        // remaining rows then go unchecked until this one is repaired.
        ASSERT_NE(effect, nullptr);
        // typeid on the dereferenced pointer gives the class of the object itself, provided Effect
        // is polymorphic. The match is exact: a class derived from the expected one would fail,
        // and so would its base.
        EXPECT_EQ(std::type_index(typeid(*effect)), entry.type);
        // The effect has to carry the name it was requested by, not just be of the right class.
        EXPECT_EQ(effect->m_name, entry.name);
        EXPECT_EQ(effect->GetLayer(), entry.layer);
        // The pointer returned by Create is released here by the test. Finalize comes first
        // because it needs a living object.
        effect->Finalize();
        delete effect;
        // Clears the manager after each row, so that whatever one effect left there is not still
        // present when the next is created.
        m_effects->RemoveAll();
    }
    // Checked once after the whole loop, so a leftover board shows that some effect did not take
    // down what it put up, but not which one. The trace with the name is already out of scope;
    // checking inside the loop would narrow it down.
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

// The names that differ by one character are spelled as the catalogue writes them, in code page 932.
TEST_F(Catalogue_, NamesThatLookAlikeAreSpelledByteForByte) {
    // The left side is encoded by the compiler, while the escapes on the right are fixed bytes.
    // "斬撃" and "斬戟" differ only in their last byte, 0x82 against 0x81. The half-width digit has to
    // be written as \x31: a hexadecimal escape takes in every hex digit that follows, so a plain 1
    // after \x89 would be read as part of that escape.
    const std::map<std::string, std::string> bytes = {
        {"斬撃", "\x8e\x61\x8c\x82"},
        {"斬戟", "\x8e\x61\x8c\x81"},
        {"剣戟", "\x8c\x95\x8c\x81"},
        // the kanji one, and the half-width digit
        {"キャラ一回振動", "\x83\x4c\x83\x83\x83\x89\x88\xea\x89\xf1\x90\x55\x93\xae"},
        {"キャラ1回振動縦", "\x83\x4c\x83\x83\x83\x89\x31\x89\xf1\x90\x55\x93\xae\x8f\x63"},
        {"横揺れ", "\x89\xa1\x97\x68\x82\xea"},
        {"個別横揺れ", "\x8c\xc2\x95\xca\x89\xa1\x97\x68\x82\xea"},
        // swords, lightning, gates and affection
        {"二連斬撃", "\x93\xf1\x98\x41\x8e\x61\x8c\x82"},
        {"刀", "\x93\x81"},
        {"鉄格子", "\x93\x53\x8a\x69\x8e\x71"},
        {"雷", "\x97\x8b"},
        {"電撃", "\x93\x64\x8c\x82"},
        {"変身", "\x95\xcf\x90\x67"},
        {"常世開門", "\x8f\xed\x90\xa2\x8a\x4a\x96\xe5"},
        {"キャラ上昇", "\x83\x4c\x83\x83\x83\x89\x8f\xe3\x8f\xb8"},
        {"キャラ上昇アイコン", "\x83\x4c\x83\x83\x83\x89\x8f\xe3\x8f\xb8\x83\x41\x83\x43\x83\x52\x83\x93"},
        {"好感度ちょっと上昇", "\x8d\x44\x8a\xb4\x93\x78\x82\xbf\x82\xe5\x82\xc1\x82\xc6\x8f\xe3\x8f\xb8"},
        {"好感度上昇", "\x8d\x44\x8a\xb4\x93\x78\x8f\xe3\x8f\xb8"},
    };
    for (const auto& [name, cp932] : bytes) {
        // Fails when this source is compiled with an execution character set other than code page
        // 932, even if the registry is right.
        EXPECT_EQ(name, cp932);
        // Looks the name up by its fixed bytes, so the result does not depend on how the literals
        // of this file were encoded. Together with the check above it separates a wrong compiler
        // setting from a wrong spelling at registration.
        EXPECT_NE(m_effects->FindFactory(cp932), nullptr) << name;
    }
    // Each of these is a near miss of a registered name. The first two swap the kanji one and the
    // half-width digit between "キャラ一回振動" and "キャラ1回振動縦", the third uses a full-width digit, and
    // the last ends in a different kanji. Finding no factory shows that the lookup does not fold
    // digit widths or accept similar characters.
    for (const char* lookalike : {"キャラ1回振動", "キャラ一回振動縦", "キャラ１回振動縦", "斬劇"})
        EXPECT_EQ(m_effects->FindFactory(lookalike), nullptr) << lookalike;
}

}  // namespace
