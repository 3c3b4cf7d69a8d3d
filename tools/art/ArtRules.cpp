// The sixteen pages of the rule book: how the game is played, laid out with Pango and the game's icons.
// A page is as large as the rule book's page area shows at its opening zoom, so every page is read
// whole without a drag and its text ends above the window's buttons.
#include "ArtData.h"
#include "ArtRegistry.h"

#include <glib.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Left and right page margin in surface units, also used as the outer edge of the picture column.
// DrawPage subtracts it twice wherever it computes a full-width box, so widening it narrows the
// header, the title and the body together, and the body may then need more lines than the page has
// room for.
constexpr double kMargin = 30;
// The picture column on the right of the text.
constexpr double kFigureColumn = 128;

// A labelled icon in a page's picture strip.
struct Figure {
  // Called with the centre of the icon in x, y and its nominal side in s, not with a top-left
  // corner. DrawPage passes at most 60 for s, and less on a page with many figures, so a drawer
  // has to scale its sizes from s instead of using fixed ones.
  std::function<void(cairo_t*, double x, double y, double s)> draw;
  // A bare pointer that is never freed or copied here. It has to outlive the page table, which
  // holds for the string literals given to Fig and Worker but would not hold for the c_str() of a
  // temporary string.
  const char* caption;
};

// An aggregate filled by position in Pages(), so the order of its fields is part of the table's
// layout. The contents page gives all five values; the other pages stop after the figures and take
// the empty defaults for the two columns.
struct Page {
  // Can stay a plain pointer because the titles are literals known at compile time. DrawPage sizes
  // the title to the page width, so a longer title costs type size, not a second line.
  const char* title;
  // A string and not a pointer because several bodies are put together at run time from literals
  // and the results of L(). A literal ampersand or less-than sign has to be written as an entity,
  // since a bare one is not valid markup; line breaks are explicit newlines in the text.
  std::string body;  // Pango markup
  // Drawn from top to bottom in this order, each in an equal share of the column's height. Adding
  // an entry therefore shrinks the share of the others, and the icons themselves get smaller once
  // a share falls below 86. An empty list is allowed and leaves a blank panel.
  std::vector<Figure> figures;
  // Two columns drawn under the body (the contents list), Pango markup; empty for none.
  std::string left = "", right = "";
};

// Icons as figure drawers.
Figure Fig(const char* caption, std::function<void(cairo_t*, double, double, double)> d) { return {std::move(d), caption}; }
// The kinds in use are 0 for an engineer, 1 for a laborer and 2 for a scientist, as the captions
// below show. The colour is a seat index, from 0 for the first seat; the page on hiring passes 5,
// one past the five seats, for a worker of the general supply.
Figure Worker(int kind, const char* caption, int colour = 0) {
  // Both numbers are captured by value because the drawer is stored in the page table and runs
  // long after this call has returned. The index is turned into a colour only when the icon is
  // drawn.
  return Fig(caption, [kind, colour](cairo_t* cr, double x, double y, double s) { IconWorker(cr, x, y, s, kind, SeatColour(colour)); });
}

// A location's name from the board table, in bold, as the page text names it.
std::string L(int type, const char* fallback) {
  // The name comes from data, so it is escaped before it joins the markup: a name such as A & B
  // becomes A &amp; B and cannot break the tags around it. The length of -1 tells GLib to read up
  // to the terminating zero. If LocationName returns a temporary, it lives until the end of this
  // statement, long enough for the call to read it.
  gchar* esc = g_markup_escape_text(LocationName(type, fallback).c_str(), -1);
  // Copies the escaped text into a string of its own, so this has to come before the buffer is
  // freed. The first operand must be a std::string, as two character pointers cannot be added.
  std::string out = std::string("<b>") + esc + "</b>";
  // GLib allocated the buffer and the caller owns it, so it is released with g_free and not with
  // free or delete.
  g_free(esc);
  return out;
}

// Builds the table on the first call and hands out the same one afterwards. Being local to the
// function, it is not built at program start: the location names are looked up when the first page
// is drawn, so their data must be ready by then, and a later change to them would not show. The
// position in the list is the page number less one. The contents list and the page references
// inside the texts rely on that order, so moving a page means updating them too.
const std::vector<Page>& Pages() {
  // Adjacent literals are joined before any plus sign is applied. A line that starts with an empty
  // literal and L() thus continues the text of the line above it, and the comma alone ends a
  // field.
  static const std::vector<Page> pages = {
      {"THE RULES OF THE GAME",
       "<span size='large' weight='bold'>Welcome to the Vorstal Project.</span>\n"
       "It is the height of the arms race. Two to five nations compete to build, test and deliver atomic "
       "bombs. You command laborers, engineers and scientists; you run factories, mines, universities, "
       "enrichment plants and reactors; you send spies and fighter squadrons against your rivals.\n\n"
       "<b>Contents</b>",
       {Fig("Bombs", [](cairo_t* cr, double x, double y, double s) { IconBomb(cr, x, y, s, Pal::Olive); }),
        Fig("Workers", [](cairo_t* cr, double x, double y, double s) { IconWorker(cr, x, y, s, 2, SeatColour(3)); }),
        Fig("Buildings", [](cairo_t* cr, double x, double y, double s) { IconBuildingType(cr, x, y, s, 4, Pal::PlutoniumPink); }),
        Fig("Spies", [](cairo_t* cr, double x, double y, double s) { IconSpy(cr, x, y, s); })},
       "  2  The goal and the players\n"
       "  3  What is on the table\n"
       "  4  Setting up\n"
       "  5  Your turn, step by step\n"
       "  6  Workers and hiring\n"
       "  7  Build, strike, repair, spy\n"
       "  8  Factories and mines",
       "  9  University and atomic works\n"
       "10  Buildings\n"
       "11  Espionage\n"
       "12  Airstrikes and repairs\n"
       "13  Designing bombs\n"
       "14  Building bombs\n"
       "15  Testing and loading\n"
       "16  Scoring and controls"},

      {"THE GOAL AND THE PLAYERS",
       "Each seat is a nation. A seat is played by a person at this computer, by the computer, by a person "
       "on another computer (an online game), or it stays empty. Two to five seats must be taken.\n\n"
       "You score points only with <b>bombs</b>: a built bomb scores the points printed on its card, a "
       "loaded bomb scores 5 more, and an implosion test token scores its value. Everything else (money, "
       "yellowcake, fighters, buildings, spies) is a means to that end.\n\n"
       "The first player to reach the target wins at once, the moment a bomb is built, tested or loaded. "
       "The target depends on the number of players:\n"
       "<b>   2 players: 70    3 players: 60    4 players: 50    5 players: 45</b>\n\n"
       "Should two seats stand at the target together, the lower seat wins. Seats are coloured and "
       "marked: seat 1 Blue (circle), 2 Green (triangle), 3 Purple (square), 4 Red (diamond), 5 Yellow (star).",
       {Fig("Seat 1", [](cairo_t* cr, double x, double y, double s) { SeatBadge(cr, x, y, s * 0.7, 0); }),
        Fig("Seat 2", [](cairo_t* cr, double x, double y, double s) { SeatBadge(cr, x, y, s * 0.7, 1); }),
        Fig("Seat 3", [](cairo_t* cr, double x, double y, double s) { SeatBadge(cr, x, y, s * 0.7, 2); }),
        Fig("Seat 4", [](cairo_t* cr, double x, double y, double s) { SeatBadge(cr, x, y, s * 0.7, 3); }),
        Fig("Seat 5", [](cairo_t* cr, double x, double y, double s) { SeatBadge(cr, x, y, s * 0.7, 4); })}},

      {"WHAT IS ON THE TABLE",
       "<b>The main board</b> holds twenty locations, the building market with its prices, the bribe pile, "
       "the spy track and the uranium and plutonium tracks. Above it lie the bomb designs on offer and the "
       "implosion test tokens.\n\n"
       "<b>Your player board</b> shows your fighters and bombers (0 to 10 each) and the buildings you own. "
       "Your money and yellowcake lie beside it, your workers wait in your pool, and your bomb designs and "
       "tokens lie along its edge.\n\n"
       "<b>Stocks.</b> Money and yellowcake have no upper limit and never go below zero. Uranium and "
       "plutonium go from 0 to 8, spies from 0 to 6.\n\n"
       "<b>Cards.</b> Building cards (factories, mines, universities, plants and reactors) are bought at "
       "Construction. Bomb design cards are taken at the Design Bureau. Every card shows what it needs on "
       "top and what it gives below, with the icons on this page.",
       {Fig("Money", [](cairo_t* cr, double x, double y, double s) { IconCoin(cr, x, y, s * 0.8); }),
        Fig("Yellowcake", [](cairo_t* cr, double x, double y, double s) { IconCake(cr, x, y, s * 0.8); }),
        Fig("Uranium", [](cairo_t* cr, double x, double y, double s) { IconUranium(cr, x, y, s * 0.8); }),
        Fig("Plutonium", [](cairo_t* cr, double x, double y, double s) { IconPlutonium(cr, x, y, s * 0.8); }),
        Fig("Fighter", [](cairo_t* cr, double x, double y, double s) { IconFighter(cr, x, y, s, Pal::Steel); }),
        Fig("Bomber", [](cairo_t* cr, double x, double y, double s) { IconBomber(cr, x, y, s, Pal::Steel); })}},

      {"SETTING UP",
       "The game sets itself up:\n\n"
       "\xE2\x80\xA2 Every player receives <b>$10, 1 fighter and 1 bomber</b>, and hires its <b>four laborers</b>.\n"
       "\xE2\x80\xA2 Each player also owns four engineers and four scientists, who must be hired before they can work.\n"
       "\xE2\x80\xA2 The general supply holds four laborers, four engineers and four scientists for everyone.\n"
       "\xE2\x80\xA2 Seven start buildings form the opening market; the other buildings wait, shuffled, in the deck.\n"
       "\xE2\x80\xA2 One bomb design more than there are players is dealt face up.\n"
       "\xE2\x80\xA2 The implosion tokens in play depend on the players: 0 and 6 (two players); 0, 4 and 8 (three); "
       "0, 2, 4 and 6 (four); all five with five players.\n\n"
       "<b>Catching up.</b> Later seats start with a bonus: seat 2 gets $2, seat 3 $4, seat 4 $2 and seat 5 $4. "
       "Seats 4 and 5 also hire one bonus worker each: an engineer or a scientist, as they choose.\n\n"
       "Then seat 1 takes the first turn, and play goes round in seat order.",
       {Fig("$10", [](cairo_t* cr, double x, double y, double s) { IconCoin(cr, x, y, s * 0.8, "10"); }),
        Fig("1 fighter", [](cairo_t* cr, double x, double y, double s) { IconFighter(cr, x, y, s, Pal::Steel); }),
        Fig("1 bomber", [](cairo_t* cr, double x, double y, double s) { IconBomber(cr, x, y, s, Pal::Steel); }),
        Worker(1, "4 laborers")}},

      {"YOUR TURN, STEP BY STEP",
       "A turn runs in this order; any step may be left out.\n"
       "<b>1. Retrieve, or play.</b> With workers out you may begin by pressing <b>RETRIEVE WORKERS</b>: "
       "all of them come home and nothing is left of the turn but END TURN. Once you have placed or made "
       "a bomb move you can no longer retrieve this turn.\n"
       "<b>2. One main-board placement.</b> Drag workers onto one glowing location, or tap it and choose "
       "them. An air base, the Repair Yard or the Design Bureau starts its round at once.\n"
       "<b>3. Each of your buildings once.</b> Then use each building of yours that is free, undamaged "
       "and affordable; after the Intelligence Office also one rival's building per spy (page 11). "
       "Using a building closes the main board, so place there first.\n"
       "<b>4. Bombs, at any step.</b> Build every design you have the workers and material for, load "
       "built bombs (a bomber and the load cost each) and test one plutonium bomb, once a game.\n"
       "<b>5. END TURN</b> lights up once you have placed, on the board or on a building, or retrieved. "
       "Play passes on; after the last seat a new round begins.\n"
       "<b>UNDO</b> and <b>RESTART TURN</b> take back one move or the whole turn, never past a building "
       "bought, a design taken or repairs finished.",
       {Fig("Retrieve", [](cairo_t* cr, double x, double y, double s) { IconArrow(cr, x, y, s * 0.8, Pal::Teal); }),
        Fig("1 placement", [](cairo_t* cr, double x, double y, double s) { IconWorker(cr, x, y, s, 1, SeatColour(0)); }),
        Fig("Buildings", [](cairo_t* cr, double x, double y, double s) { IconBuildingType(cr, x, y, s, 0, SeatColour(0)); }),
        Fig("Bombs", [](cairo_t* cr, double x, double y, double s) { IconBomb(cr, x, y, s, Pal::PlutoniumPink); }),
        Fig("End turn", [](cairo_t* cr, double x, double y, double s) { IconArrow(cr, x, y, s * 0.8, Pal::Red); })}},

      {"WORKERS AND HIRING",
       "There are three kinds of workers. Every location and card shows which it accepts.\n\n"
       "<b>Laborers</b> (hard hat) do plain work: any location that shows the <b>?</b> worker takes any worker.\n"
       "<b>Engineers</b> (cap and gear) build: some places need an engineer, and an engineer makes the two "
       "cheapest buildings of the market free.\n"
       "<b>Scientists</b> (goggles and atom) run the atomic works and design and build bombs.\n\n"
       "<b>Hiring.</b> Your own engineers and scientists start unhired. The University locations and "
       "university buildings hire them, either your own or one from the general supply. Workers from the "
       "supply (drawn in gray) work for you until they come home: then they return to the supply.\n\n"
       "<b>Retrieving.</b> Placed workers stay where they are until you retrieve them, at the start of a "
       "turn (page 5). Retrieving brings all your workers home from the board, your buildings, "
       "your bombs and the test site, and frees the places they held; supply workers you put on a rival's "
       "building stay there until its owner retrieves.",
       {Worker(1, "Laborer", 1), Worker(0, "Engineer", 1), Worker(2, "Scientist", 1), Worker(0, "Supply", 5)}},

      {"MAIN BOARD: BUILD, STRIKE, REPAIR, SPY",
       "" + L(0, "Construction") + " (any worker). Buy one building from the market and pay its price: $2, $3, $5, "
       "$7, $10, $14 or $20 from left to right. With an engineer among your workers the two leftmost cards "
       "cost nothing. Buying one of the three dearest cards adds $1 to the bribe pile; buying the leftmost "
       "card wins the whole bribe pile. The cards slide left and a new card fills the market.\n\n"
       "<b>Air bases</b> (two locations, any worker). Launch airstrikes against your rivals (page 12).\n\n"
       "" + L(3, "Repair Yard") + " (any worker, $5). Every seat, starting with you, may repair damaged buildings "
       "(page 12).\n\n"
       "" + L(19, "Intelligence Office") + " (any worker, $3). Gain one spy (at most six) and use rival buildings this "
       "turn (page 11).\n\n"
       "A location holds one group of workers: once occupied it stays closed to everyone until its "
       "workers are retrieved.",
       {Fig("Construction", [](cairo_t* cr, double x, double y, double s) { IconBuildingType(cr, x, y, s, 5, Pal::Olive); }),
        Fig("Air base", [](cairo_t* cr, double x, double y, double s) { IconTarget(cr, x, y, s * 0.8, Pal::Red); }),
        Fig("Repair", [](cairo_t* cr, double x, double y, double s) { IconWrench(cr, x, y, s * 0.9, Pal::Steel); }),
        Fig("Intelligence", [](cairo_t* cr, double x, double y, double s) { IconSpy(cr, x, y, s); })}},

      {"MAIN BOARD: FACTORIES AND MINES",
       "" + L(4, "Fighter Factory") + ": gain 2 fighters.\n"
       "" + L(5, "Bomber Factory") + ": gain 2 bombers.\n"
       "" + L(6, "Yellowcake Exchange") + ": pay 3 yellowcake, gain $5; $1 goes to the bribe pile.\n"
       "" + L(7, "Public Works") + ": gain $5, every rival gains $2; $1 goes to the bribe pile.\n"
       "" + L(8, "Arms Contract") + " (an engineer or a scientist): gain $3; $1 goes to the bribe pile.\n\n"
       "" + L(9, "Ore Purchase") + ": pay $5, gain 4 yellowcake.\n"
       "" + L(10, "Open Pit Mine") + ": gain 3 yellowcake, every rival gains 1.\n"
       "" + L(11, "Deep Shaft Mine") + " (an engineer): gain 2 yellowcake.\n\n"
       "Fighters and bombers are kept on your player board, 10 at most of each. Yellowcake is the raw "
       "material of the atomic works: it becomes uranium at a plant and plutonium at a reactor.\n\n"
       "The <b>bribe pile</b> grows by $1 whenever money is made at the exchange, the public works or the "
       "arms contract, and when a dear building is bought. The next player to buy the cheapest building "
       "takes it all.",
       {Fig("+2", [](cairo_t* cr, double x, double y, double s) { IconFighter(cr, x, y, s, Pal::Steel); }),
        Fig("+2", [](cairo_t* cr, double x, double y, double s) { IconBomber(cr, x, y, s, Pal::Steel); }),
        Fig("$5", [](cairo_t* cr, double x, double y, double s) { IconCoin(cr, x, y, s * 0.8, "5"); }),
        Fig("Yellowcake", [](cairo_t* cr, double x, double y, double s) { IconCake(cr, x, y, s * 0.8); })}},

      {"MAIN BOARD: UNIVERSITY AND ATOMIC WORKS",
       "" + L(12, "Labor Exchange") + ": hire up to three laborers from the supply.\n"
       "" + L(13, "Engineering College") + ": hire one engineer (your own or one from the supply).\n"
       "" + L(14, "Science Institute") + ": hire one scientist.\n"
       "" + L(15, "Recruiting Office") + ": pay $3 and hire one engineer or one scientist.\n"
       "The hired worker is not placed: it joins your pool, ready to work.\n\n"
       "" + L(16, "Design Bureau") + " (an engineer and a scientist): every seat takes a bomb design (page 13). "
       "It can be claimed only while designs are still dealt.\n\n"
       "" + L(17, "Enrichment Plant") + " (a scientist): pay 2 yellowcake and $3, gain 1 uranium.\n"
       "" + L(18, "Breeder Reactor") + " (a scientist): pay 2 yellowcake, gain 1 plutonium.\n\n"
       "At the plant, the reactor, the bureau, the arms contract and the " + L(11, "Deep Shaft Mine") +
       " laborers cannot help: send the workers the spot shows.",
       {Worker(0, "Engineer", 2), Worker(2, "Scientist", 2),
        Fig("Uranium", [](cairo_t* cr, double x, double y, double s) { IconUranium(cr, x, y, s * 0.8); }),
        Fig("Plutonium", [](cairo_t* cr, double x, double y, double s) { IconPlutonium(cr, x, y, s * 0.8); })}},

      {"BUILDINGS",
       "A building you own is a private location. To use it, place the workers it shows in its top box "
       "and pay what else it asks; you gain what its lower box shows.\n\n"
       "<b>Factories</b> make money, fighters or bombers. A factory that says <i>choose one</i> asks which "
       "of its outputs you take.\n"
       "<b>Mines</b> dig yellowcake.\n"
       "<b>Universities</b> hire workers: the engineers or scientists shown, or four laborers from the supply.\n"
       "<b>Enrichment plants</b> turn yellowcake into uranium.\n"
       "<b>Reactors</b> make plutonium; some take either yellowcake or uranium as their fuel.\n\n"
       "A <b>?</b> worker means any kind. A number in a black disc counts the items.\n\n"
       "Use each of your buildings once a turn, after your main-board placement (page 5): a building "
       "holds one group of workers and stays occupied until they are retrieved. A <b>damaged</b> building "
       "(gray, with a burst marker) cannot be used until it is repaired.",
       {Fig("Factory", [](cairo_t* cr, double x, double y, double s) { IconBuildingType(cr, x, y, s, 0, Pal::Red); }),
        Fig("Mine", [](cairo_t* cr, double x, double y, double s) { IconBuildingType(cr, x, y, s, 1, Pal::Mustard); }),
        Fig("University", [](cairo_t* cr, double x, double y, double s) { IconBuildingType(cr, x, y, s, 2, Pal::Teal); }),
        Fig("Plant", [](cairo_t* cr, double x, double y, double s) { IconBuildingType(cr, x, y, s, 3, Pal::Olive); }),
        Fig("Reactor", [](cairo_t* cr, double x, double y, double s) { IconBuildingType(cr, x, y, s, 4, Pal::PlutoniumPink); })}},

      {"ESPIONAGE",
       "Spies let you use your rivals' buildings.\n\n"
       "Claim the " + L(19, "Intelligence Office") + " and pay $3: you gain one spy (six at most; with six you pay "
       "and gain none). Your disc on the spy track shows how many spies you have.\n\n"
       "For the rest of that turn you may use your rivals' free buildings, one for each spy you have, "
       "besides your own. You use such a building exactly as its owner would: place the workers it shows, "
       "pay its inputs and take its outputs. The owner gains nothing.\n\n"
       "Your workers stay on the rival building until you retrieve them, and the building stays occupied: "
       "its owner cannot use it in the meantime. When its owner retrieves, every worker on the owner's "
       "buildings goes home, yours included.\n\n"
       "Spies are never lost: every visit to the Intelligence Office makes your network larger.",
       {Fig("Spy", [](cairo_t* cr, double x, double y, double s) { IconSpy(cr, x, y, s); }),
        Fig("$3", [](cairo_t* cr, double x, double y, double s) { IconCoin(cr, x, y, s * 0.8, "3"); }),
        Fig("Rival's building", [](cairo_t* cr, double x, double y, double s) { IconBuildingType(cr, x, y, s, 0, SeatColour(3)); })}},

      {"AIRSTRIKES AND REPAIRS",
       "Claim an <b>air base</b> and you may launch strikes, one after another, until you press <b>DONE</b>. "
       "Targets appear over your rivals' boards:\n\n"
       "<b>Fighters against fighters.</b> Your fighter and one of the target's fighters are both lost.\n"
       "<b>Fighters against bombers.</b> You lose a fighter, the target loses a bomber.\n"
       "<b>Bombers against buildings.</b> Only against a rival who has no fighters left: you lose a bomber "
       "and the building takes one damage. Damaged buildings cannot be used.\n\n"
       "<b>Repairs.</b> Claim the Repair Yard and pay $5. Then every seat, starting with you and going round "
       "the table, may make up to three repairs, each taking one damage off one of its buildings. You "
       "repair for free; the "
       "others pay $2 for the first repair, $3 for the second and $5 for the third. Press DONE to pass.",
       {Fig("Fighter strike", [](cairo_t* cr, double x, double y, double s) {
          // Cairo paints in call order, so the target goes first and the fighter lies on top of
          // it. With s at 60 the target is drawn at 54 and the fighter at 33, which leaves the
          // outer part of the target visible around the plane.
          IconTarget(cr, x, y, s * 0.9, Pal::Red);
          IconFighter(cr, x, y, s * 0.55, Pal::Steel);
        }),
        Fig("Building strike", [](cairo_t* cr, double x, double y, double s) {
          // The same layering as for the fighter strike: target first, building over it. The
          // building is drawn at half of s, 30 against 54 at full size, so that the target still
          // shows around it.
          IconTarget(cr, x, y, s * 0.9, Pal::Red);
          IconBuildingType(cr, x, y, s * 0.5, 0, Pal::Steel);
        }),
        Fig("Damage", [](cairo_t* cr, double x, double y, double s) { IconDamage(cr, x, y, s * 0.8); }),
        Fig("Repair", [](cairo_t* cr, double x, double y, double s) { IconWrench(cr, x, y, s * 0.9, Pal::Olive); })}},

      {"DESIGNING BOMBS",
       "Bomb designs are the key to points. One design more than there are players lies on offer above "
       "the board.\n\n"
       "Claim the " + L(16, "Design Bureau") + " with an engineer and a scientist. Then, starting with you and going "
       "round the table, every seat takes one of the offered designs. You, the claimer, also receive the "
       "design that is left over. A new set is dealt at once; when too few designs remain for a full deal, "
       "the Design Bureau closes for the rest of the game.\n\n"
       "Your designs lie face down beside your board: your rivals see only their backs until a bomb is "
       "built. (At a shared computer, use the <b>CARDS</b> toggle to look at yours.)\n\n"
       "Each design names the scientists and engineers it needs, the uranium or the plutonium it uses, "
       "its points and the cost of loading it.",
       {Fig("Design card", [](cairo_t* cr, double x, double y, double s) {
          // A small upright card centred on x, y. With s at 60 it is 36 wide and 54 high, starting
          // 18 to the left of the centre and 27 above it. The offsets are half of the width and
          // height factors, so change each pair together to keep the card centred.
          RoundRect(cr, x - s * 0.3, y - s * 0.45, s * 0.6, s * 0.9, 6);
          FillStroke(cr, Pal::Night, Pal::Mustard, 3);
          // Drawn after the card's fill, which would otherwise cover it, and at half of s so that
          // it fits the card's width: 30 inside 36 when s is 60.
          IconBomb(cr, x, y, s * 0.5, Pal::Mustard);
        }),
        Worker(0, "Engineer", 4), Worker(2, "Scientist", 4)}},

      {"BUILDING BOMBS",
       "To build a bomb, place the scientists and engineers its design shows on the design card and spend "
       "its uranium or plutonium. The bomb is built at once and scores its points: the BUILT stamp marks it. "
       "A bomb is not your placement: in one turn, before or after placing, build every design you have "
       "the workers and material for.\n\n"
       "<b>Uranium bombs</b> need more material but always score their full value.\n\n"
       "<b>Plutonium bombs</b> need less, but score their low value until you have tested a plutonium bomb: "
       "from then on every plutonium bomb you own scores its high value (the second star on the card).\n\n"
       "The workers stay on the bomb until you retrieve them.\n\n"
       "Make your uranium at enrichment plants and your plutonium at reactors, both from yellowcake.",
       {Fig("Uranium bomb", [](cairo_t* cr, double x, double y, double s) { IconBomb(cr, x, y, s, Pal::Olive); }),
        Fig("Plutonium bomb", [](cairo_t* cr, double x, double y, double s) { IconBomb(cr, x, y, s, Pal::PlutoniumPink); }),
        Fig("Low \xE2\x86\x92 high", [](cairo_t* cr, double x, double y, double s) {
          // Two sample values side by side, the higher one drawn larger. With s at 60 their
          // centres lie 16.8 on either side of x, which is 33.6 apart, while their sizes are 30
          // and 36 and half of each adds up to 33. Enlarging either one without moving the centres
          // makes them overlap.
          IconPoints(cr, x - s * 0.28, y, s * 0.5, "4");
          IconPoints(cr, x + s * 0.28, y, s * 0.6, "9");
        })}},

      {"TESTING AND LOADING BOMBS",
       "<b>Testing.</b> Once in the game you may test one of your built plutonium bombs. You take the "
       "implosion token of the highest value still free; the tested bomb no longer scores, the token scores "
       "its value instead, and all your plutonium bombs now score high. The bomb's workers move to the "
       "test site and come home when you retrieve. The first to test takes the best token.\n\n"
       "<b>Loading.</b> Load a built bomb onto one of your bombers: pay its load cost and one bomber. The "
       "loaded bomb scores 5 more points (the +5 marker). A bomb is loaded only once, and a tested bomb "
       "cannot be loaded.\n\n"
       "Test and load in the same turn as you build, loading as many bombs as you have bombers and money "
       "for; after any bomb move you cannot retrieve that turn. Use the <b>TEST BOMB</b> and "
       "<b>LOAD BOMB</b> buttons of your bar.",
       {Fig("Implosion token", [](cairo_t* cr, double x, double y, double s) {
          // The radius is 0.45 of s, so the disc is 54 across when s is 60. Circle only lays the
          // path; FillStroke on the next line paints it, and the digit has to follow so that it
          // lands on top of the fill.
          Circle(cr, x, y, s * 0.45);
          FillStroke(cr, Pal::Night, Pal::Orange, 3);
          TextStyle st = Styled("URW Gothic Bold", s * 0.45, Pal::Paper);
          // The text box is a square of 0.8 of s centred on x, y, 48 wide when s is 60, so it lies
          // within the disc's 54 both across and down. The type size of 0.45 of s, 27 here, scales
          // along with it.
          DrawText(cr, "8", x - s * 0.4, y - s * 0.4, s * 0.8, s * 0.8, st);
        }),
        Fig("Test", [](cairo_t* cr, double x, double y, double s) { IconImplosion(cr, x, y, s * 0.9); }),
        Fig("Load: +5", [](cairo_t* cr, double x, double y, double s) { IconBomber(cr, x, y, s, Pal::Steel); })}},

      {"SCORING, WINNING AND CONTROLS",
       "<b>Your score</b> is the sum of your built bombs (low or high value), +5 for each loaded bomb, and "
       "your implosion token. It is shown under your portrait at the bottom right; every change sweeps a "
       "banner across the screen. Reach the target (70, 60, 50 or 45 points) and you win.\n\n"
       "<b>Controls.</b> Drag the board to look around; the mouse wheel or the + and \xE2\x80\x93 keys zoom. "
       "Tap a portrait to fly to that player's board. Drag workers onto glowing spots, or tap a spot to "
       "choose workers. The round buttons at the top right open the menu, the game log and reset the view. "
       "Escape goes back or opens the menu.\n\n"
       "<b>Saving.</b> Leaving an unfinished game on this computer saves it; choose CONTINUE to resume.\n\n"
       "<span weight='bold' foreground='#C8372D'>Good luck, and may your scientists work faster than theirs.</span>",
       {Fig("Score", [](cairo_t* cr, double x, double y, double s) { IconPoints(cr, x, y, s * 0.9, "45"); }),
        Fig("Menu", [](cairo_t* cr, double x, double y, double s) {
          // The disc's diameter is 0.8 of s, exactly the side of the text box used for the sign
          // below. The two factors belong together: a larger radius needs a larger box for the
          // sign to keep its proportion.
          Circle(cr, x, y, s * 0.4);
          FillStroke(cr, Pal::Teal, Pal::Ink, 3);
          TextStyle st = Styled("URW Gothic Bold", s * 0.45, Pal::Paper);
          DrawText(cr, "?", x - s * 0.4, y - s * 0.4, s * 0.8, s * 0.8, st);
        }),
        Fig("Drop here", [](cairo_t* cr, double x, double y, double s) {
          // Lays the ring's path for the dashed stroke that follows. The worker comes last and is
          // drawn at 0.6 of s inside a ring 0.8 of s across, 36 within 48 at full size, so the
          // dashes stay in view around it.
          Circle(cr, x, y, s * 0.4);
          DashedStroke(cr, Pal::Mustard, 1, 4, 8, 5);
          IconWorker(cr, x, y, s * 0.6, 1, SeatColour(0));
        })}},
  };
  // The table is static, so the reference stays valid until the program ends. DrawPage can keep a
  // reference to a single page without copying its texts and drawers.
  return pages;
}

// Draws one page from back to front: paper, header, title, text, picture column, footer. The
// number counts from 1 and must be within the table, since the lookup does not check it. Heights
// down to the body are fixed: band 0 to 40, red rule to 44, title 50 to 86, underline 89 to 93,
// body from 102. Extra height in h therefore goes to the body and the picture column alone.
void DrawPage(cairo_t* cr, int w, int h, int number) {
  const Page& page = Pages()[number - 1];
  SetRgb(cr, Pal::Paper);
  cairo_paint(cr);
  // The grain has to follow cairo_paint, which covers the whole surface and would wipe it out. The
  // value passed along with the area differs from page to page, 101 for the first page and 116 for
  // the last.
  PaperGrain(cr, 0, 0, w, h, 100 + number, 0.07);
  // header band
  constexpr double kBand = 40;
  // cairo_fill uses up the current path, so each rectangle has to be filled before the next is
  // added. Were the path kept, the band would be filled again in red together with the rule below
  // it.
  cairo_rectangle(cr, 0, 0, w, kBand);
  SetRgb(cr, Pal::Ink);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, kBand, w, 4);
  SetRgb(cr, Pal::Red);
  cairo_fill(cr);
  TextStyle head = Styled("Nimbus Sans Narrow Bold", 17, Pal::Mustard, Align::Left);
  DrawText(cr, "THE VORSTAL PROJECT  \xC2\xB7  RULE BOOK", kMargin, 0, w - 2 * kMargin, kBand, head);
  // Both header texts share one box and one style: the book's name sits at the left edge, the page
  // number at the right. Alignment and colour may change only after the first text is drawn.
  // Nothing keeps the two apart except the width of the page.
  head.align = Align::Right;
  head.colour = Pal::Paper;
  // The total is written out here and is not taken from the table. It has to agree with the number
  // of pages in Pages() and with the loop in RegisterRules.
  DrawText(cr, std::to_string(number) + " / 16", kMargin, 0, w - 2 * kMargin, kBand, head);
  // title
  TextStyle title = Styled("URW Gothic Bold", FitTextSize(cr, page.title, "URW Gothic Bold", 28, w - 2 * kMargin), Pal::Ink, Align::Left);
  // Uses the same width the type size was fitted to, from margin to margin. The title may run
  // above the picture column, because that column does not begin until 102, below the title's foot
  // at 86.
  DrawText(cr, page.title, kMargin, 50, w - 2 * kMargin, 36, title);
  cairo_rectangle(cr, kMargin, 89, 100, 4);
  SetRgb(cr, Pal::Red);
  cairo_fill(cr);
  // body, with the pictures in a column on its right
  const double top = 102, bottom = h - 16;
  // Leaves a gap of 14 between the text and the picture column. On a page 800 wide the text is 800
  // - 60 - 128 - 14 = 598, so it runs from 30 to 628, and the column begins at 800 - 30 - 128 =
  // 642. Both sums use the same constants, so they stay in step when the margin or the column
  // changes.
  const double textW = w - 2 * kMargin - kFigureColumn - 14;
  TextStyle body = Styled("URW Bookman Light", 16, Pal::Ink, Align::Left, false);
  // Needed for the tags in the body and for the location names from L(), which arrive wrapped in
  // bold tags. The contents columns are drawn with this same style and so are read as markup as
  // well.
  body.markup = true;
  body.lineSpacing = 1.02;
  // The returned height is kept because two things depend on it: where the contents columns start
  // and whether the page is too full.
  double used = DrawText(cr, page.body, kMargin, top, textW, bottom - top, body);
  // The left column alone decides. A page with text only in its right column would show neither,
  // so fill the left one first.
  if (!page.left.empty()) {
    // Fixed before the used height grows, because both columns must start on the same line. With a
    // body 200 high they start at 102 + 200 + 4 = 306, and their box ends at the same foot as the
    // body's.
    const double y = top + used + 4;
    // The taller column counts. Continuing the example, columns of 150 and 170 bring the total to
    // 200 + 4 + 170 = 374. C++ does not fix which of the two DrawText calls runs first, which does
    // no harm here as each draws into its own half of the width.
    used += 4 + std::max(DrawText(cr, page.left, kMargin, y, textW / 2, bottom - y, body),
                         DrawText(cr, page.right, kMargin + textW / 2, y, textW / 2, bottom - y, body));
  }
  // Only reports: the page is still finished and nothing is returned to the caller, so watch the
  // generator's output after editing a text. On a page 600 high the body has 584 - 102 = 482 to
  // fill; a text of 500 is reported as 18 px over, while one of exactly 482 passes silently.
  if (used > bottom - top) std::fprintf(stderr, "artgen: rule page %d runs %.0f px past its foot\n", number, used - (bottom - top));
  // picture column
  const double colX = w - kMargin - kFigureColumn;
  // Spans the same height as the body's box. It is filled before the icons are drawn, so they lie
  // on top of it, and after the text, so anything that reached into the column would be covered.
  RoundRect(cr, colX, top, kFigureColumn, bottom - top, 12);
  FillStroke(cr, Lighter(Pal::Steel, 0.78), Pal::Ink, 2);
  // Converted to int so that it matches the literal 1 in std::max, which needs both arguments of
  // one type, and the loop's counter.
  const int n = int(page.figures.size());
  // The lower limit of 1 keeps the divisor from being zero on a page without figures; the loop
  // below then simply does not run.
  const double cell = (bottom - top) / std::max(n, 1);
  // The 26 is made up of 3 above the icon, 1 between icon and caption, 20 for the caption and 2
  // below. On a page 600 high, six figures get 482 / 6 = 80.3 each and icons of 54.3, while four
  // get 120.5 each and the full 60. A share has to be larger than 26, or the size drops to zero or
  // below.
  const double icon = std::min(60.0, cell - 26);
  for (int i = 0; i < n; ++i) {
    // Takes the caption's 20 off the share before halving it, so that icon and caption are centred
    // as a pair. In a share of 120.5 the centre lies 50.25 down: the icon covers 20.25 to 80.25
    // and the caption 81.25 to 101.25, leaving about as much space below as above.
    const double cx = colX + kFigureColumn / 2, cy = top + cell * i + (cell - 20) / 2;
    // The drawer works on the page's own cairo context with no save and restore around it. A
    // drawer that sets a transform or a clip has to undo it itself, or the caption and everything
    // drawn later on this page would be affected.
    page.figures[i].draw(cr, cx, cy, icon);
    TextStyle cap = Styled("Nimbus Sans Narrow Bold", 15, Pal::Ink);
    // The caption starts 1 below the icon and has a box 120 wide, the column less 4 on each side.
    // Its height of 20 is the same 20 that is taken off in the icon's size and centre, so the
    // three values have to change together.
    DrawText(cr, page.figures[i].caption, colX + 4, cy + icon / 2 + 1, kFigureColumn - 8, 20, cap);
  }
  // footer
  cairo_rectangle(cr, 0, h - 8, w, 8);
  // The strip takes the last 8 of the page and the body's box ends at 16 from the edge, which
  // leaves 8 of paper between them. A thicker strip needs the body's foot moved up as well.
  SetRgb(cr, Pal::Ink);
  cairo_fill(cr);
}

}  // namespace

// Enters one drawer for each page and draws nothing yet; the page table is not even built until
// one of the drawers runs. Entries are stored by name, so calling this again replaces them and
// adds no duplicates.
void RegisterRules() {
  // Counts from 1, because the same number goes into the file name, the header and the table
  // lookup. Raising the limit without adding a page to the table would make DrawPage read past its
  // end.
  for (int page = 1; page <= 16; ++page) {
    char name[32];
    // Pads the number to two digits: page 3 becomes RulesPage03.jpg and page 12 RulesPage12.jpg.
    // Either takes 15 characters and the closing zero, well within the buffer.
    std::snprintf(name, sizeof name, "RulesPage%02d.jpg", page);
    // The name is turned into a std::string for the call, so the buffer can be reused on the next
    // round. The page number has to be captured by value: the drawer outlives the loop, and a
    // reference would point to a variable that is gone. The table row is ignored, since a rule
    // page takes nothing from one.
    RegisterDrawer(name, [page](cairo_t* cr, int w, int h, const ArtRow&) { DrawPage(cr, w, h, page); });
  }
}
