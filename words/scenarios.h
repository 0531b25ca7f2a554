// Prepared situations for a lesson: each a title, one sentence of what to look for, and the
// link that opens it (a page link's query, read as every link is). Marked for the catalogue; a
// shell shows Tr of the words, and every shell and the exporter list the same scenarios.
#pragma once

#include <array>
#include <string_view>

#include "words/translate.h"

namespace ferrodyn {

// Title and LookFor are the catalogue's keys, so rewording either without updating the .po files
// makes Tr fall back to English. The views own nothing: each must refer to text that lives as long
// as the table, as a literal does.
struct TScenario {
  // English, to be passed through Tr when shown, not when stored: the table is a constant, while
  // the language can change at run time.
  std::string_view Title;
  // Its figures repeat the query's, so change both together: "s = 0.2" goes with position=-20, and
  // "slip 1.5" with position=-150.
  std::string_view LookFor;
  // Not marked with N_, so it stays out of the catalogue and reads the same in every language. The
  // position is minus the slip in percent: -100 is standstill, and a positive one such as 7 lies
  // above synchronous speed.
  std::string_view Query;  // without '?'
};

// The size must match the list: a smaller one does not compile, and a larger one leaves blank
// scenarios at the end. The no-c-format remarks stop xgettext from taking a percent sign in the
// text for a printf directive. Some figures are finely chosen: torque goes with the square of the
// voltage, so 71 % leaves 0.71 * 0.71 = 0.504 of the rated breakdown torque, just enough for the
// 50 % load, while 70 % would leave 0.49 and stall.
inline constexpr std::array<TScenario, 13> kScenarios{{
    // xgettext:no-c-format
    {N_("Star connection at start-up: 58 % voltage"),
     // xgettext:no-c-format
     N_("At standstill the current falls to 58 % of the rated machine's and the starting "
        "torque to a third: compare both with Rated machine."),
     "position=-100&voltage=58"},
    // xgettext:no-c-format
    {N_("Slip-ring rotor: start with 500 % rotor resistance"),
     N_("The breakdown moves to standstill, so the machine starts with its largest torque; the "
        "current's circle and the breakdown torque stay as they were."),
     "position=-100&rotor=500"},
    // xgettext:no-c-format
    {N_("A fan at 80 %"),
     N_("The fan's torque grows with the square of the speed, and the machine runs where the "
        "two curves cross: press Run up to watch it get there."),
     "position=-8&load=80&load-kind=fan"},
    // xgettext:no-c-format
    {N_("Driven as a generator: \u221260 % load"),
     N_("The load drives the shaft above synchronous speed: the slip is negative, and the power "
        "flows from the shaft back to the supply."),
     "position=7&load=-60"},
    // xgettext:no-c-format
    {N_("Overloaded: 120 % stalls"),
     N_("The load exceeds the breakdown torque, so the two curves never meet: press Run up, and "
        "the machine stalls."),
     "position=-100&load=120"},
    {N_("The real stator: R\u2081 = R\u2082\u2032 with the circle diagram"),
     N_("The circle shifts, the generator's breakdown torque exceeds the motor's, and the circle "
        "diagram's readings are off by a few percent."),
     "position=-20&stator=100&circle=1"},
    {N_("Seen from the rotor: the field at slip frequency"),
     N_("From the rotor the field slides past at the slip speed, a fifth of the synchronous "
        "speed at s = 0.2, while the rotor mark stands still."),
     "position=-20&rotate&view=rotor"},
    {N_("Braking: the rotor driven backwards"),
     N_("At slip 1.5 the machine takes power from the supply and from the shaft, and all of it "
        "heats the rotor."),
     "position=-150"},
    // xgettext:no-c-format
    {N_("A weak supply under load: 71 % voltage, 50 % load"),
     N_("The torque falls with the square of the voltage, so the motor slips more to carry the "
        "same load, and its rotor runs hotter."),
     "position=-18&voltage=71&load=50"},
    // xgettext:no-c-format
    {N_("V/f at 50 %: half the speed, the same breakdown torque"),
     N_("The synchronous speed halves and the torque curve slides along the speed axis, while "
        "its breakdown torque stays the rated machine's, pinned for comparison."),
     "position=-5&freq=50&control=vf&pin=100,100,0,-5"},
    // xgettext:no-c-format
    {N_("Field weakening at 150 %: the breakdown torque falls"),
     N_("Above the rated frequency the voltage stays at its setting, so the field weakens: the "
        "breakdown torque falls with the square of the frequency, while the power stays."),
     "position=-5&freq=150&control=vf&pin=100,100,0,-5"},
    {N_("5 Hz with stator resistance: without boost the machine cannot start its load"),
     N_("At a tenth of the frequency the stator resistance takes most of the voltage, and the "
        "torque falls below the load at every speed: raise the boost, then Run up."),
     "position=-100&stator=100&freq=10&control=vf&load=50"},
    {N_("Four poles: the same supply, half the speed"),
     N_("Two north and two south poles: the field turns half a turn in each period of the "
        "supply, so the machine runs near 1500 rpm, while the currents and T/T_b stay the "
        "two-pole machine's. Start the rotation and watch the field lines close round each pole."),
     "position=-3&poles=4"},
}};

}  // namespace ferrodyn
