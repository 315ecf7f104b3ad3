// Anchor of the game library: components register themselves from their own files.
