// Replaced by the forum site's sources.
