/*
 * Registers the Start variant under its command name; the ExchangeStartEffect template supplies
 * its behaviour.
 */
#include "engine/effects/exchanges/LeftFadeOutExchangeStartEffect.h"

#include "engine/effects/EffectRegistrar.h"

namespace Effects {
namespace {

const EffectRegistration<LeftFadeOutExchangeStartEffect> kRegistration("フェード開始左から");

}  // namespace
}  // namespace Effects
