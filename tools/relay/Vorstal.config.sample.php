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
    // The same for a game that has not started.
    'lobby_expire_after' => 120,
    // New games one address may make in a minute.
    'games_per_minute' => 20,
    // Database size (MB) past which new games are refused; running games go on.
    'max_db_mb' => 512,
    // Messages one client, and all clients of one address, may hold in one game's server queue.
    'client_quota' => 20000,
    'address_quota' => 40000,
    // Shown in yellow in every player's in-game log when the game connects.
    'connect_message' => 'Connected to the Vorstal relay.',
];
