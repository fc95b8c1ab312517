#include <gtest/gtest.h>

#include "engine/proposal_soft.h"

using namespace orva::engine;

namespace {

// A cornea with the AS values delivered, so the mean eccentricity is e.
TRadSatz cornea(double a, double b, double iris, double e) {
    return {a, b, 0, 0, 0, 0, iris, -1, 0, -2, -1, e, e, e, e};
}

TWeidat propose(const TRadSatz& c, Messages* messages = nullptr, bool tarloSelected = false) {
    TWeidat w;
    Messages m = proposeSoft(c, w, tarloSelected, ',');
    if (messages) *messages = m;
    return w;
}

}  // namespace

TEST(SoftProposal, DiametersFollowTheIris) {
    struct Case {
        double iris;
        const char *lumira, *tarlo, *sorelle, *ferit, *solvane, *d0, *solvaneRad;
    };
    const Case cases[] = {
        // 13.915 + 0.5 truncated; 14.399 shown with one decimal.
        {12.1, "13,9", "14,4", "14,1", "13,9", "14,2", "12,5", "8,6"},
        {10.0, "12,5", "12,5", "12,5", "13,3", "13,6", "10,4", "8,3"},
        // 14.95*10 + 0.5 lands on 150 in extended arithmetic.
        {13.0, "15,0", "15,5", "15,2", "14,5", "14,2", "13,4", "8,6"},
        {13.5, "15,5", "15,5", "15,5", "14,5", "14,2", "13,9", "8,6"},
        {12.2, "14,0", "14,5", "14,3", "13,9", "14,2", "12,6", "8,6"},
        {11.19999, "12,9", "13,3", "13,1", "13,9", "13,6", "11,6", "8,3"},
        {11.1, "12,8", "13,2", "13,0", "13,3", "13,6", "11,5", "8,3"},
        {11.8, "13,6", "14,0", "13,8", "13,9", "14,2", "12,2", "8,6"},
        {11.79, "13,6", "14,0", "13,8", "13,9", "13,6", "12,2", "8,3"},
    };
    for (const auto& c : cases) {
        const TWeidat w = propose(cornea(7.8, 7.7, c.iris, 0.5));
        EXPECT_EQ(w.lumiraDm, c.lumira) << c.iris;
        EXPECT_EQ(w.tarloDm, c.tarlo) << c.iris;
        EXPECT_EQ(w.sorelleDm, c.sorelle) << c.iris;
        EXPECT_EQ(w.feritDm, c.ferit) << c.iris;
        EXPECT_EQ(w.solvaneDm, c.solvane) << c.iris;
        EXPECT_EQ(w.sorelleD0, c.d0) << c.iris;
        EXPECT_EQ(w.solvaneRad, c.solvaneRad) << c.iris;
    }
}

TEST(SoftProposal, BaseCurvesAndFeritCategories) {
    struct Case {
        double a, b, iris;
        const char *lumiraRad, *sorelleRad, *ferit;
    };
    const Case cases[] = {
        {7.8, 7.7, 12.1, "8,3", "8,3", "N"},   // Ferit 13.9, 7.4 < rw <= 7.99
        {8.4, 8.3, 11.9, "8,9", "8,9", "F"},   // Ferit 13.9, rw > 7.99
        {7.4, 7.3, 11.19999, "7,8", "7,9", "S"},  // Ferit 13.9, rw <= 7.4 keeps S
        {7.5, 7.4, 11.0, "7,9", "8,0", "S"},   // Ferit 13.3, rw <= 7.6
        {7.9, 7.8, 11.0, "8,3", "8,4", "N"},   // Ferit 13.3, rw <= 8.19
        {8.4, 8.3, 11.1, "8,8", "8,9", "F"},   // Ferit 13.3, rw > 8.19
        {7.2, 7.1, 12.5, "7,8", "7,7", "S"},   // Ferit 14.5, rw <= 7.29 keeps S
        {7.8, 7.75, 12.5, "8,4", "8,3", "N"},  // Ferit 14.5, 7.29 < rw <= 7.9
        {8.0, 7.8, 13.5, "8,7", "8,4", "F"},   // Ferit 14.5, rw > 7.9
        {9.4, 9.3, 13.0, "9,6", "9,9", "F"},   // nLumira limited to 9.6; T-WAVE has no upper limit
        {7.0, 6.9, 11.0, "7,4", "7,5", "S"},   // nLumira limited to 7.4
        {6.4, 6.3, 11.0, "7,4", "7,4", "S"},   // T-WAVE at least 7.4
    };
    for (const auto& c : cases) {
        const TWeidat w = propose(cornea(c.a, c.b, c.iris, 0.5));
        EXPECT_EQ(w.lumiraRad, c.lumiraRad) << c.a << "/" << c.b;
        EXPECT_EQ(w.sorelleRad, c.sorelleRad) << c.a << "/" << c.b;
        EXPECT_EQ(w.feritRad, c.ferit) << c.a << "/" << c.b;
    }
}

TEST(SoftProposal, TarloFlatteningFromMeanEccentricity) {
    struct Case {
        double e;
        const char* want;
    };
    const Case cases[] = {{0.76, "F"}, {0.75, "N"}, {0.51, "N"}, {0.5, "S"}, {0.31, "S"}, {0.3, "XS"}, {-0.5, "XS"}};
    for (const auto& c : cases) EXPECT_EQ(propose(cornea(7.8, 7.7, 12.1, c.e)).tarloEps, c.want) << c.e;
    // Two oblate halves are zeroed before the mean, three are kept.
    EXPECT_EQ(propose({8.4, 8.3, 0, 0, 0, 0, 11.1, -1, 0, -2, -1, -0.4, -0.2, 0.9, 0.9}).tarloEps, "S");
    EXPECT_EQ(propose({8.4, 8.3, 0, 0, 0, 0, 11.1, -1, 0, -2, -1, -0.4, -0.2, -0.1, 0.9}).tarloEps, "XS");
}

// Whether the flat radius counts as a multiple of 0.05 is decided on its
// binary value in extended precision: in double arithmetic 7.8 and 7.85 would
// be multiples and give 7.95 and 8.00.
TEST(SoftProposal, TarloBaseCurveMultiplesOfFiveHundredths) {
    struct Case {
        double flat;
        const char* want;
    };
    const Case cases[] = {
        {7.75, "7,90"}, {7.8, "7,85"}, {7.85, "7,90"}, {7.9, "8,05"}, {8.0, "8,15"},
        {7.74, "7,80"}, {7.81, "7,95"}, {7.15, "7,30"}, {7.2, "7,35"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(propose(cornea(c.flat, 6.5, 12.0, 0.5)).tarloRad, c.want) << c.flat;
        EXPECT_EQ(propose(cornea(6.5, c.flat, 12.0, 0.5)).tarloRad, c.want) << "flat in B " << c.flat;
    }
}

TEST(SoftProposal, TarloDeliveryRange) {
    struct Case {
        double flat;
        bool outOfRange;
    };
    // 7.06 is stored as 7.0599..., gives 7.1 + 0.1 a hair below 7.2; 7.11 gives 7.15 + 0.05 = 7.2.
    const Case cases[] = {{6.0, true}, {7.0, true}, {7.05, true}, {7.06, true}, {7.1, true}, {7.11, false}, {7.15, false}};
    for (const auto& c : cases) {
        Messages shown, silent;
        const TWeidat w = propose(cornea(c.flat, 6.5, 12.0, 0.5), &shown, true);
        propose(cornea(c.flat, 6.5, 12.0, 0.5), &silent, false);
        EXPECT_TRUE(silent.empty()) << c.flat;
        if (c.outOfRange) {
            EXPECT_EQ(w.tarloRad, "7,20") << c.flat;
            ASSERT_EQ(shown.size(), 1u) << c.flat;
            EXPECT_EQ(shown[0].id, "_TEXT_Tarlo");
            EXPECT_EQ(shown[0].german,
                      "Berechnete Linsenwerte liegen au\xC3\x9F" "erhalb des Lieferbereichs.\n\r"
                      "Linse nicht herstellbar! Bitte R\xC3\xBC" "cksprache mit der Anpassberatung!");
        } else {
            EXPECT_TRUE(shown.empty()) << c.flat;
        }
    }
}

TEST(SoftProposal, SeparatorAndUntouchedType) {
    TWeidat w;
    w.sorelleTyp = "kept";
    proposeSoft(cornea(7.8, 7.7, 12.1, 0.5), w, false, '.');
    EXPECT_EQ(w.sorelleTyp, "kept");
    EXPECT_EQ(w.lumiraDm, "13.9");
    EXPECT_EQ(w.tarloRad, "7.85");
    EXPECT_EQ(w.feritRad, "N");  // the diameter is parsed back with either separator
    EXPECT_EQ(w.lumiraRad, "8.3");
}

// Absurd input from a caller must still give texts, not a crash.
TEST(SoftProposal, DegenerateCorneaGivesTexts) {
    TWeidat w;
    Messages m = proposeSoft(TRadSatz{}, w, true, ',');
    EXPECT_EQ(w.tarloRad, "7,20");
    EXPECT_EQ(w.lumiraDm, "12,5");
    EXPECT_EQ(m.size(), 1u);
    m = proposeSoft(cornea(1e300, 1e300, 1e300, 0.5), w, true, ',');
    EXPECT_TRUE(m.empty());
    EXPECT_EQ(w.tarloDm, "15,5");
}
