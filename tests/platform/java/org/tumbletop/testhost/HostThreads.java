package org.tumbletop.testhost;

import org.tumbletop.engine.TumbletopPlayer;

/** Sends messages to the game from threads of the host's own, as an ad SDK's callback does. */
public final class HostThreads {
    private HostThreads() {}

    public static void sendFromThreads(String objectName, String operation, String argument) throws InterruptedException {
        Thread[] threads = new Thread[4];
        for (int i = 0; i < threads.length; i++) {
            threads[i] = new Thread(() -> TumbletopPlayer.sendMessage(objectName, operation, argument));
            threads[i].start();
        }
        for (Thread t : threads) t.join();
    }
}
