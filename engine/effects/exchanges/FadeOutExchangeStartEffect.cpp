/*
 * Registers the Start variant under its command name; the ExchangeStartEffect template supplies
 * its behaviour.
 */
#include "engine/effects/exchanges/FadeOutExchangeStartEffect.h"

#include "engine/effects/EffectRegistrar.h"

namespace Effects {
namespace {

const EffectRegistration<FadeOutExchangeStartEffect> kRegistration("ゆっくり暗転");

}  // namespace
}  // namespace Effects
