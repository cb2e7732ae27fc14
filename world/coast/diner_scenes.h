#pragma once
// The registration of the diner's talks and close-ups, which its places lead into.

namespace wh::coast::diner {

// The waitress's, the snooty customer's and the cook's talks, the ketchup poured over the onion
// rings, and the close-ups where the badge, the love letter and onion rings 2 are taken.
void registerDinerTalks();
// The kitchen's and the office's close-ups: the salad bar and the counter, the deep fryer, the
// badge scanner, the onions and the condiment dispenser.
void registerDinerCloseUps();

}  // namespace wh::coast::diner
