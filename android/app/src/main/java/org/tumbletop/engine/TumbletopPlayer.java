package org.tumbletop.engine;

import android.app.Activity;

/**
 * The game's door to its host: the running activity, whose methods the game
 * calls by name (the ads, the media scanner), and the channel through which
 * the host answers a scene object of the game.
 */
public final class TumbletopPlayer {
    /** The activity in front; set in its onCreate, read by the game through JNI. */
    public static Activity currentActivity;

    private TumbletopPlayer() {}

    /**
     * Runs `operation` with `argument` on the game's scene object `objectName`.
     * Safe from any thread: the game queues it and runs it between two frames.
     */
    public static native void sendMessage(String objectName, String operation, String argument);
}
