package android.app;

import android.content.Context;
import android.content.Intent;
import org.tumbletop.testhost.HostLog;

/** Stands in for the Android activity: only what the game calls on it. */
public class Activity extends Context {
    public void sendBroadcast(Intent intent) {
        HostLog.record("sendBroadcast " + intent);
    }
}
