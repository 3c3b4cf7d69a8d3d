<?php
// Settings of the relay. Copy this file to Vorstal.config.php beside Vorstal.php and change what
// you need; environment variables named VORSTAL_RELAY_<KEY> win over these values.
return [
    // The SQLite file. Keep it outside the web root; the folder is created when missing.
    'db' => sys_get_temp_dir() . '/vorstal-relay/relay.sqlite',
    // Seconds without a poll before the other players are told that someone has dropped.
    'drop_after' => 30,
    // Seconds before a message whose reply may have been lost is handed out again (then 2x, 4x ...).
    'redeliver_after' => 3,
    // Seconds without any request before a game and its messages are forgotten.
    'expire_after' => 600,
    // Shown in yellow in every player's in-game log when the game connects.
    'connect_message' => 'Connected to the Vorstal relay.',
];
