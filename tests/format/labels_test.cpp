/*
 * Checks the upper-case label of each match outcome, and that the splash center node gains the
 * "ready" class only at the Ready step, whichever check it belongs to.
 */
#include "format/labels.hpp"

#include <gtest/gtest.h>

namespace plinthora::format {
namespace {

TEST(OutcomeLabel, NamesEachOutcome) {
    EXPECT_EQ(outcome_label(Outcome::Kill), "KILL");
    EXPECT_EQ(outcome_label(Outcome::Assist), "ASSIST");
    EXPECT_EQ(outcome_label(Outcome::Victim), "VICTIM");
    EXPECT_EQ(outcome_label(Outcome::Mia), "MIA");
}

// Every other step kind is tried with both checks. On failure the message prints both enum values
// as integers to name the pair.
TEST(SplashCenterClass, ReadyOnlyWhenTheChecksAreReady) {
    EXPECT_EQ(splash_center_class({SplashStepKind::Ready, SplashCheck::Twitch}),
              "node center ready");
    EXPECT_EQ(splash_center_class({SplashStepKind::Ready, SplashCheck::Server}),
              "node center ready");
    for (const auto kind :
         {SplashStepKind::Idle, SplashStepKind::CheckingTwitch, SplashStepKind::TwitchOk,
          SplashStepKind::CheckingServer, SplashStepKind::ServerOk, SplashStepKind::Retrying,
          SplashStepKind::Failed}) {
        for (const auto check : {SplashCheck::Twitch, SplashCheck::Server}) {
            EXPECT_EQ(splash_center_class({kind, check}), "node center")
                << static_cast<int>(kind) << "/" << static_cast<int>(check);
        }
    }
}

}  // namespace
}  // namespace plinthora::format
