/*
 * Just registers the start effect under its name; its behaviour comes from the ExchangeStartEffect
 * template.
 */
#include "engine/effects/exchanges/ColorFadeInExchangeStartEffect.h"

#include "engine/effects/EffectRegistrar.h"

namespace Effects {
namespace {

const EffectRegistration<ColorFadeInExchangeStartEffect> kRegistration("フェードイン開始");

}  // namespace
}  // namespace Effects
